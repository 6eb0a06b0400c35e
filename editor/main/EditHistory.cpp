/*
 * Keeps the undo history as a list of steps, each holding only the keys and global settings that
 * its edit changed, while present_ is the one full copy. position_ splits the list: steps before
 * it can be undone, those from it on redone. Undo and Redo swap a step's parts with present_, so
 * one stored copy serves both directions. saved_ is the position of the saved state, or empty when
 * no position leads back to it.
 */
#include "editor/main/EditHistory.h"

#include <algorithm>
#include <utility>

namespace keyloom::editor {

EditHistory::EditHistory(std::size_t budgetBytes) : budget_(budgetBytes) {
    Reset(definition::KeypadDefinition{});
}

// The given definition becomes position 0 and counts as saved, so Modified is false until an edit
// is recorded.
void EditHistory::Reset(const definition::KeypadDefinition& saved) {
    present_ = saved;
    steps_.clear();
    position_ = 0;
    footprint_ = 0;
    saved_ = 0;
    groupDepth_ = 0;
    groupRecorded_ = false;
    open_ = false;
}

bool EditHistory::Record(const definition::KeypadDefinition& current, EditPlace place, Kind kind) {
    if (current == present_) return false;
    const Step* last = position_ > 0 ? &steps_[position_ - 1] : nullptr;
    // An edit joins the last step in two cases: the open group has already recorded one, or it
    // continues typing the description of the same key and level.
    const bool joins =
        last != nullptr && ((groupDepth_ > 0 && groupRecorded_) ||
                            (kind == Kind::Description && open_ && last->kind == Kind::Description &&
                             last->place.key == place.key && last->place.level == place.level));
    if (joins) {
        Amend(current);
        return true;
    }
    Push(current, place, kind);
    groupRecorded_ = groupDepth_ > 0;
    open_ = kind == Kind::Description;
    return true;
}

// Stores the old value of each changed part the first time it changes, so a joined step still goes
// back to its start: typing "a", "ab", "abc" over an empty name keeps the empty name. present_
// must be replaced last, as the old values are read from it.
void EditHistory::Take(Step& step, const definition::KeypadDefinition& current) {
    if (!step.globals &&
        (current.Number_Of_Keys != present_.Number_Of_Keys || current.globals != present_.globals ||
         current.Host_Keyboard_Layout != present_.Host_Keyboard_Layout))
        step.globals = Globals{present_.Number_Of_Keys, present_.globals, present_.Host_Keyboard_Layout};
    for (int k = 0; k < definition::kMaxKeys; ++k) {
        if (current.keys[k] == present_.keys[k]) continue;
        const bool held =
            std::any_of(step.keys.begin(), step.keys.end(), [k](const KeyPart& p) { return p.index == k; });
        if (!held) step.keys.push_back({k, present_.keys[k]});
    }
    present_ = current;
}

// After an undo the step holds the newer values, so the same call redoes it.
void EditHistory::Swap(Step& step) {
    if (step.globals) {
        std::swap(step.globals->numberOfKeys, present_.Number_Of_Keys);
        std::swap(step.globals->globals, present_.globals);
        std::swap(step.globals->hostLayout, present_.Host_Keyboard_Layout);
    }
    for (KeyPart& part : step.keys)
        std::swap(part.record, present_.keys[part.index]);
}

bool EditHistory::ChangesNothing(const Step& step) const {
    if (step.globals &&
        (step.globals->numberOfKeys != present_.Number_Of_Keys || step.globals->globals != present_.globals ||
         step.globals->hostLayout != present_.Host_Keyboard_Layout))
        return false;
    return std::all_of(step.keys.begin(), step.keys.end(),
                       [this](const KeyPart& p) { return p.record == present_.keys[p.index]; });
}

std::size_t EditHistory::BytesOf(const Step& step) {
    // The names are the only parts of a key on the heap, when they are longer than a short string.
    const auto heap = [](const std::string& text) { return text.capacity() > 15 ? text.capacity() + 1 : 0; };
    std::size_t bytes = sizeof(Step) + step.keys.capacity() * sizeof(KeyPart);
    for (const KeyPart& part : step.keys)
        bytes += heap(part.record.Level_1_Name) + heap(part.record.Level_2_Name);
    if (step.globals) bytes += heap(step.globals->hostLayout);
    return bytes;
}

void EditHistory::Push(const definition::KeypadDefinition& current, EditPlace place, Kind kind) {
    if (saved_ && *saved_ > position_) saved_.reset(); // the saved state was undone and is now cut off
    // A new edit ends the redo branch. The check of saved_ above needs the old position_, before
    // it moves on.
    while (steps_.size() > position_) {
        footprint_ -= steps_.back().bytes;
        steps_.pop_back();
    }
    Step step;
    step.place = place;
    step.kind = kind;
    Take(step, current);
    // BytesOf counts capacity, so spare room is given back before measuring.
    step.keys.shrink_to_fit();
    step.bytes = BytesOf(step);
    footprint_ += step.bytes;
    steps_.push_back(std::move(step));
    ++position_;
    KeepWithinBudget();
}

void EditHistory::Amend(const definition::KeypadDefinition& current) {
    // The saved state is the result of this step, which is about to change, so no position stands
    // for it any more.
    if (saved_ == position_) saved_.reset();
    Step& step = steps_[position_ - 1];
    footprint_ -= step.bytes;
    Take(step, current);
    // pop_back removes the right step because a step open to joining is the newest: Undo and Redo
    // close a description and are refused inside a group. Its bytes have already been taken off
    // footprint_.
    if (ChangesNothing(step)) {
        // Typed back to what it was: the step is gone.
        steps_.pop_back();
        --position_;
        open_ = false;
        groupRecorded_ = false;
        return;
    }
    step.bytes = BytesOf(step);
    footprint_ += step.bytes;
    KeepWithinBudget();
}

void EditHistory::KeepWithinBudget() {
    // The newest step stays, however large.
    while (footprint_ > budget_ && steps_.size() > 1 && position_ > 0) {
        footprint_ -= steps_.front().bytes;
        steps_.pop_front();
        --position_;
        // Dropping the oldest step moves every position down by one: saved_ 3 becomes 2. A saved_
        // of 0 was the state before that step, which can no longer be reached.
        if (saved_) saved_ = *saved_ == 0 ? std::optional<std::size_t>() : std::optional(*saved_ - 1);
    }
}

// Groups nest by depth; only the outermost begin and end reset the recording state.
void EditHistory::BeginGroup() {
    if (groupDepth_++ == 0) groupRecorded_ = false;
}

void EditHistory::EndGroup() {
    if (groupDepth_ > 0 && --groupDepth_ == 0) {
        groupRecorded_ = false;
        // A description typed after the group starts a step of its own.
        open_ = false;
    }
}

// Refused inside a group, where moving position_ would make later edits join the wrong step. The
// result carries the step's place along with the restored definition.
std::optional<EditHistory::Restored> EditHistory::Undo() {
    if (!CanUndo() || groupDepth_ > 0) return std::nullopt;
    open_ = false;
    Step& step = steps_[--position_];
    Swap(step);
    return Restored{present_, step.place};
}

std::optional<EditHistory::Restored> EditHistory::Redo() {
    if (!CanRedo() || groupDepth_ > 0) return std::nullopt;
    open_ = false;
    Step& step = steps_[position_++];
    Swap(step);
    return Restored{present_, step.place};
}

void EditHistory::MarkSaved() {
    saved_ = position_;
    open_ = false;
}

// Step i leads from position i to i + 1, so the steps between the two positions are what differs
// from the saved state, in either direction. With saved_ 2 and position_ 4, steps 2 and 3 are
// looked at; if both are of kind Model, the definition counts as unmodified.
bool EditHistory::Modified() const {
    if (!saved_) return true;
    const std::size_t from = std::min(*saved_, position_);
    const std::size_t to = std::max(*saved_, position_);
    for (std::size_t i = from; i < to; ++i)
        if (steps_[i].kind != Kind::Model) return true;
    return false;
}

} // namespace keyloom::editor
