#include "editor/main/EditHistory.h"

#include <algorithm>

namespace keyloom::editor {

EditHistory::EditHistory(std::size_t depth) : depth_(std::max<std::size_t>(depth, 1)) {
    Reset(definition::KeypadDefinition{});
}

void EditHistory::Reset(const definition::KeypadDefinition& saved) {
    states_.clear();
    states_.push_back({saved, {}, Kind::Edit});
    position_ = 0;
    saved_ = 0;
    groupDepth_ = 0;
    groupRecorded_ = false;
    open_ = false;
}

bool EditHistory::Record(const definition::KeypadDefinition& current, EditPlace place, Kind kind) {
    const State& last = states_[position_];
    const bool joins = (groupDepth_ > 0 && groupRecorded_) ||
                       (kind == Kind::Description && open_ && last.kind == Kind::Description &&
                        last.place.key == place.key && last.place.level == place.level);
    if (joins) {
        if (current == last.definition) return false;
        Amend(current);
        return true;
    }
    if (current == last.definition) return false;
    Push(current, place, kind);
    groupRecorded_ = groupDepth_ > 0;
    open_ = kind == Kind::Description;
    return true;
}

void EditHistory::Push(const definition::KeypadDefinition& current, EditPlace place, Kind kind) {
    if (saved_ && *saved_ > position_) saved_.reset(); // the saved state was undone and is now cut off
    states_.erase(states_.begin() + static_cast<std::ptrdiff_t>(position_) + 1, states_.end());
    states_.push_back({current, place, kind});
    ++position_;
    if (states_.size() > depth_ + 1) {
        states_.pop_front();
        --position_;
        if (saved_) saved_ = *saved_ == 0 ? std::optional<std::size_t>() : std::optional(*saved_ - 1);
    }
}

void EditHistory::Amend(const definition::KeypadDefinition& current) {
    if (saved_ == position_) saved_.reset();
    states_[position_].definition = current;
    if (states_[position_].definition == states_[position_ - 1].definition) {
        // Typed back to what it was: the step is gone.
        states_.pop_back();
        --position_;
        open_ = false;
        groupRecorded_ = false;
    }
}

void EditHistory::BeginGroup() {
    if (groupDepth_++ == 0) groupRecorded_ = false;
}

void EditHistory::EndGroup() {
    if (groupDepth_ > 0 && --groupDepth_ == 0) {
        groupRecorded_ = false;
        open_ = false;
    }
}

std::optional<EditHistory::Restored> EditHistory::Undo() {
    if (!CanUndo() || groupDepth_ > 0) return std::nullopt;
    open_ = false;
    const EditPlace place = states_[position_].place;
    --position_;
    return Restored{states_[position_].definition, place};
}

std::optional<EditHistory::Restored> EditHistory::Redo() {
    if (!CanRedo() || groupDepth_ > 0) return std::nullopt;
    open_ = false;
    ++position_;
    return Restored{states_[position_].definition, states_[position_].place};
}

void EditHistory::MarkSaved() {
    saved_ = position_;
    open_ = false;
}

bool EditHistory::Modified() const {
    if (!saved_) return true;
    const std::size_t from = std::min(*saved_, position_) + 1;
    const std::size_t to = std::max(*saved_, position_);
    for (std::size_t i = from; i <= to; ++i)
        if (states_[i].kind != Kind::Model) return true;
    return false;
}

} // namespace keyloom::editor
