#pragma once

#include "definition/KeypadDefinition.h"

#include <cstddef>
#include <deque>
#include <optional>

namespace keyloom::editor {

// Where an edit happened, so that undoing or redoing it shows that key and level again.
struct EditPlace {
    int key = 0;
    int level = 1;
};

// The undo and redo history of the one definition: whole snapshots, one per step, taken after each edit.
// The step count is bounded; the oldest steps go first.
class EditHistory {
public:
    static constexpr std::size_t kDefaultDepth = 100;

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

    explicit EditHistory(std::size_t depth = kDefaultDepth);

    // Starts afresh from the definition as it is on disk (or as New makes it).
    void Reset(const definition::KeypadDefinition& saved);
    // Records the definition as it is after an edit: one more step, unless nothing changed since the last
    // state recorded. Returns whether the history changed.
    bool Record(const definition::KeypadDefinition& current, EditPlace place, Kind kind);
    // The edits recorded between these make one step (a double click, a typed phrase). They nest.
    void BeginGroup();
    void EndGroup();

    bool CanUndo() const { return position_ > 0; }
    bool CanRedo() const { return position_ + 1 < states_.size(); }
    std::optional<Restored> Undo();
    std::optional<Restored> Redo();

    // The present state is now the one on disk.
    void MarkSaved();
    // Whether a step that counts as a change lies between the present state and the one on disk (always,
    // once the saved state has left the history).
    bool Modified() const;
    std::size_t UndoCount() const { return position_; }

private:
    struct State {
        definition::KeypadDefinition definition;
        EditPlace place; // of the step that led here
        Kind kind = Kind::Edit;
    };
    void Push(const definition::KeypadDefinition& current, EditPlace place, Kind kind);
    // Replaces the last step's result; a step that comes to change nothing goes.
    void Amend(const definition::KeypadDefinition& current);

    std::size_t depth_;
    std::deque<State> states_;
    std::size_t position_ = 0;
    std::optional<std::size_t> saved_;
    int groupDepth_ = 0;
    bool groupRecorded_ = false;
    // Whether the next description keystroke may join the last step.
    bool open_ = false;
};

} // namespace keyloom::editor
