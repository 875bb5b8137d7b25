/*
 * Keeps one static table of TotalKeys key codes, all -1 until a load binds them, and answers
 * action queries by passing the bound code to the input layer. Loading unbinds the table, then
 * reads the file straight into it. In the editor, a file that is not JSON is backed up and
 * overwritten. Rebinding marks the table dirty, and saving writes it only while that mark is set.
 */
#include "engine/core/InputAction.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/core/AssetsPath.h"
#include "engine/core/Input.h"
#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"

namespace {

using ActionKeys = int[TotalKeys];

struct ActionState {
    ActionKeys keys;
    bool dirty = false;
    std::vector<std::string> names;

    // Every action reads as unbound (-1) before any load has run.
    ActionState() { Unbind(); }
    void Unbind() { std::fill(std::begin(keys), std::end(keys), -1); }
};

ActionState& State() {
    static ActionState state;
    return state;
}

bool IsAction(int action) {
    return action >= 0 && action < TotalKeys;
}

// Out-of-range actions give -1, which the input layer treats as no key, so every query on them
// answers false or 0.
int KeyOf(int action) {
    return IsAction(action) ? State().keys[action] : -1;
}

#ifdef VONN_EDITOR
// Keeps what the user had in the file before it is replaced.
bool BackUp(const std::string& path) {
    const std::string backupPath = path + ".bak";
    std::error_code error;
    std::filesystem::copy_file(path, backupPath, std::filesystem::copy_options::overwrite_existing,
                               error);
    // overwrite_existing replaces any earlier .bak, so only the latest unreadable content is kept.
    if (!error) return true;
    Log(3, "Cannot back up %s to %s (%s); the file is left as it is", path.c_str(),
        backupPath.c_str(), error.message().c_str());
    return false;
}

void ReplaceUnreadableLayout(const std::string& path) {
    Log(2, "Action list was changed. Saving new one now");
    // The file is rewritten only when the copy succeeded, so its old content is never lost without
    // a backup.
    if (BackUp(path)) SaveToFile(path, State().keys);
}
#endif

}  // namespace

bool IsActionDown(int action) {
    return IsKeyDown(KeyOf(action));
}

bool IsActionTriggered(int action) {
    return IsKeyTriggered(KeyOf(action));
}

float GetActionHeldShare(int action) {
    return GetKeyHeldShare(KeyOf(action));
}

std::string GetKeyLayoutPath() {
    return GetAssetsPath() + "/CustomKeys/KeysLayout.txt";
}

void LoadKeyLayout() {
    LoadKeyLayoutFrom(GetKeyLayoutPath());
}

void LoadKeyLayoutFrom(const std::string& path) {
    ActionState& state = State();
    // Unbinding first keeps bindings from an earlier load from surviving a shorter or failed read.
    state.Unbind();
    // Values are read straight into the bindings, so a read that stops keeps those before it.
    if (LoadFromFile(path, state.keys) != LoadResult::NotJson) return;
#ifdef VONN_EDITOR
    ReplaceUnreadableLayout(path);
#endif
}

#ifdef VONN_EDITOR
int GetActionKey(int action) {
    return KeyOf(action);
}

void SetActionKey(int action, int key) {
    if (!IsAction(action)) return;
    ActionState& state = State();
    // The key is stored as given, without checking its range.
    state.keys[action] = key;
    state.dirty = true;
}

const std::vector<std::string>& GetActionNames() {
    std::vector<std::string>& names = State().names;
    // The names are filled on the first call and reused after that.
    if (names.empty()) {
        names = {"MoveLeft", "MoveRight", "MoveUp", "MoveDown",   "Attack1",
                 "Attack2",  "Attack3",   "Dash",   "FullScreen", "PauseMenu"};
    }
    return names;
}

void SaveKeyLayout() {
    SaveKeyLayoutTo(GetKeyLayoutPath());
}

void SaveKeyLayoutTo(const std::string& path) {
    ActionState& state = State();
    if (!state.dirty) return;
    // The mark is cleared before writing, so a failed write is not retried by the next save.
    state.dirty = false;
    SaveToFile(path, state.keys);
}
#endif
