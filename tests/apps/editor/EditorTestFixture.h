#pragma once

// The editor's document, popups and hot-keys under a headless GUI, in a temporary working
// directory holding "assets/Worlds" and the editor folders. Each test closes the editor's session
// as the editor's exit does, so the next test of the same process starts on a fresh editor.

#include <gtest/gtest.h>

#include <filesystem>
#include <glm/vec3.hpp>
#include <initializer_list>
#include <string>

#include "apps/editor/EditorApp.h"
#include "apps/editor/EditorFolders.h"
#include "apps/editor/EditorState.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Position.h"
#include "engine/core/World.h"
#include "engine/graphics/WorldFile.h"
#include "support/HeadlessGui.h"
#include "support/ScopedWorkingDirectory.h"
#include "support/TemporaryFolder.h"
#include "support/TextFiles.h"

class EditorTest : public ::testing::Test {
protected:
    EditorTest() : workingDirectory(folder.Path()) {
        std::filesystem::create_directories("assets/Worlds");
        Editor::CreateEditorFolder();
        Editor::CreateTempFolder();
        TakeLogText();
        // The keys as the editor's new window starts them: an earlier test's game view may have
        // left the game's input switched off.
        ResetInput();
    }
    // While the GUI context and the temporary folder still stand.
    ~EditorTest() override { Editor::CloseSession(); }

    static World& EditorWorld() { return Editor::GetWorld(); }

    static Entity AddEntity(const std::string& name, const glm::vec3& position) {
        World& world = EditorWorld();
        const Entity entity = world.CreateEntity();
        world.SetEntityName(entity, name);
        world.AddComponent<Position>(entity)->value = position;
        return entity;
    }

    // The editor world as its file holds it.
    static std::string WorldText() {
        const std::string path = "world-text.tmpw";
        EXPECT_TRUE(SaveWorldFile(EditorWorld(), path));
        const std::string text = ReadText(path);
        std::filesystem::remove(path);
        return text;
    }

    // Writes the editor world to assets/Worlds/<fileName> under another world name.
    static std::string WriteWorld(const std::string& fileName, const std::string& worldName) {
        std::string text = WorldText();
        const std::string key = "\"World Name\": \"" + EditorWorld().GetName() + "\"";
        text.replace(text.find(key), key.size(), "\"World Name\": \"" + worldName + "\"");
        const std::string path = "assets/Worlds/" + fileName;
        WriteText(path, text);
        return path;
    }

    static void Frame() { HeadlessGui::DrawFrame(Editor::DrawInterface); }

    // One frame with the keys held (pressed this frame), then one with them released.
    static void PressKeys(std::initializer_list<int> keys, bool ctrl, bool shift) {
        ImGuiIO& io = ImGui::GetIO();
        for (int key : keys) io.KeysDown[key] = true;
        io.KeyCtrl = ctrl;
        io.KeyShift = shift;
        Frame();
        for (int key : keys) io.KeysDown[key] = false;
        io.KeyCtrl = io.KeyShift = false;
        Frame();
    }

    TemporaryFolder folder;
    ScopedWorkingDirectory workingDirectory;
    HeadlessGui gui;
};
