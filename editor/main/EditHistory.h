#pragma once

#include "definition/KeypadDefinition.h"

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace keyloom::editor {

// Where an edit happened, so that undoing or redoing it shows that key and level again.
struct EditPlace {
    int key = 0;
    int level = 1;
};

// The undo and redo history of the one definition. Each step keeps only what it changed (the keys, or
// the model and global settings), not the whole definition, so a session's every step fits in a fixed
// budget of memory; only past it do the oldest steps go.
class EditHistory {
public:
    // About half a kilobyte per step that changes one key: over 30,000 of them.
    static constexpr std::size_t kDefaultBudget = std::size_t{16} << 20;

    enum class Kind {
        Edit,
        // One description typed on, key by key: its keystrokes up to any other step make one step.
        Description,
        // The 24/48 switch, which is no unsaved change of its own.
        Model,
    };
    struct Restored {
        const definition::KeypadDefinition& definition;
        EditPlace place; // of the step undone or redone
    };

    explicit EditHistory(std::size_t budgetBytes = kDefaultBudget);

    // Starts afresh from the definition as it is on disk (or as New makes it).
    void Reset(const definition::KeypadDefinition& saved);
    // Records the definition as it is after an edit: one more step, unless nothing changed since the last
    // state recorded. Returns whether the history changed.
    bool Record(const definition::KeypadDefinition& current, EditPlace place, Kind kind);
    // The edits recorded between these make one step (a double click, a typed phrase). They nest.
    void BeginGroup();
    void EndGroup();

    bool CanUndo() const { return position_ > 0; }
    bool CanRedo() const { return position_ < steps_.size(); }
    std::optional<Restored> Undo();
    std::optional<Restored> Redo();

    // The present state is now the one on disk.
    void MarkSaved();
    // No state of the history is on disk (work brought back unsaved): every state counts as modified.
    void ForgetSaved() { saved_.reset(); }
    // Whether a step that counts as a change lies between the present state and the one on disk (always,
    // once the saved state has left the history).
    bool Modified() const;
    std::size_t UndoCount() const { return position_; }
    // The memory the steps take, which the budget bounds.
    std::size_t Footprint() const { return footprint_; }

private:
    struct KeyPart {
        int index;
        definition::KeyRecord record;
    };
    // Everything of the definition beside its keys.
    struct Globals {
        std::int32_t numberOfKeys;
        definition::GlobalParameters globals;
        std::string hostLayout;
    };
    // What one step changed, as it is on the side of the step the present state is not on: the state
    // before it while it is done, the state after it once undone. Undo and redo swap it in.
    struct Step {
        std::optional<Globals> globals;
        std::vector<KeyPart> keys;
        EditPlace place;
        Kind kind = Kind::Edit;
        std::size_t bytes = 0;
    };

    // Takes what changed from present_ to current into the step (parts it holds already keep their
    // older side), and makes current the present state.
    void Take(Step& step, const definition::KeypadDefinition& current);
    void Swap(Step& step);
    bool ChangesNothing(const Step& step) const;
    static std::size_t BytesOf(const Step& step);
    void Push(const definition::KeypadDefinition& current, EditPlace place, Kind kind);
    // Adds to the last step; a step that comes to change nothing goes.
    void Amend(const definition::KeypadDefinition& current);
    void KeepWithinBudget();

    std::size_t budget_;
    definition::KeypadDefinition present_;
    std::deque<Step> steps_; // steps_[i] leads from state i to state i + 1
    std::size_t position_ = 0;
    std::size_t footprint_ = 0;
    std::optional<std::size_t> saved_;
    int groupDepth_ = 0;
    bool groupRecorded_ = false;
    // Whether the next description keystroke may join the last step.
    bool open_ = false;
};

} // namespace keyloom::editor
