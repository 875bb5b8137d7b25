/*
 * Drives the editor's world document through its Editor functions and globals, without graphics:
 * the window title with its dirty star, Save and Save As with their failure paths, loads that fail
 * without adopting the file, the unsaved-changes question and the single action it keeps waiting,
 * the Save As name checks and replace question, and the Open popup's world list. Results are read
 * back from Editor's flags and path, the window title, the log text the fixture collects, and the
 * files under assets/Worlds. Frame() is called between a request and its answer so the popup the
 * request raised is drawn first.
 */
#include "apps/editor/EditorTestFixture.h"
#include "apps/editor/GuiDriver.h"
#include "apps/editor/PendingAction.h"
#include "apps/editor/Popups.h"
#include "apps/editor/Shortcuts.h"
#include "apps/editor/WorldDocument.h"
#include "engine/graphics/Window.h"

namespace {

using WorldDocumentTest = EditorTest;

TEST_F(WorldDocumentTest, TitleShowsTheWorldNameAndOneStarWhileDirty) {
    AddEntity("Keeper", {1, 2, 3});
    Editor::MarkDirty();
    // With no path yet the title carries no world name, only the star.
    EXPECT_EQ(Window::GetTitle(), "VonnEditor*");

    // A world never saved asks for a name and writes nothing.
    EXPECT_FALSE(Editor::Save());
    // Save without a path opens the Save As popup and reports failure, leaving dirty set.
    EXPECT_TRUE(Editor::saveAsPopupOpen);
    EXPECT_TRUE(Editor::dirty);

    // SaveAs adopts the path and clears dirty, and the title gains the world's name, "Editor".
    ASSERT_TRUE(Editor::SaveAs("assets/Worlds/Keep.world"));
    EXPECT_EQ(Editor::currentWorldPath, "assets/Worlds/Keep.world");
    EXPECT_FALSE(Editor::dirty);
    EXPECT_EQ(Window::GetTitle(), "VonnEditor - Editor");

    Editor::MarkDirty();
    // Marking dirty twice still shows a single star.
    Editor::MarkDirty();
    EXPECT_EQ(Window::GetTitle(), "VonnEditor - Editor*");
    ASSERT_TRUE(Editor::Save());
    EXPECT_EQ(Window::GetTitle(), "VonnEditor - Editor");

    // The title names the world stored in the file, not the file.
    const std::string path = WriteWorld("Other.world", "Murkvale");
    // The load adopts both the file's path and the name stored in it, "Murkvale", which WriteWorld
    // wrote.
    ASSERT_TRUE(Editor::LoadWorld(path));
    EXPECT_EQ(Window::GetTitle(), "VonnEditor - Murkvale");
    EXPECT_EQ(Editor::currentWorldPath, path);
}

TEST_F(WorldDocumentTest, FailedSaveKeepsTheDirtyFlagThePathAndTheOldFile) {
    AddEntity("Keeper", {1, 2, 3});
    ASSERT_TRUE(Editor::SaveAs("assets/Worlds/Keep.world"));
    const std::string saved = ReadText("assets/Worlds/Keep.world");
    AddEntity("Second", {4, 5, 6});
    Editor::MarkDirty();

    // The temporary file the writer renames over the target cannot be made.
    std::filesystem::create_directory("assets/Worlds/Keep.world.tmp");
    // Drops the earlier log text so the check below sees only this save's message.
    TakeLogText();
    EXPECT_FALSE(Editor::Save());
    EXPECT_TRUE(Editor::dirty);
    EXPECT_EQ(Window::GetTitle(), "VonnEditor - Editor*");
    // The old file is still, byte for byte, what the first SaveAs wrote.
    EXPECT_EQ(ReadText("assets/Worlds/Keep.world"), saved);
    EXPECT_TRUE(Contains(TakeLogText(), "could not be saved"));

    // The same block on SaveAs to a new path: on failure the document keeps its old path instead
    // of adopting the new one.
    std::filesystem::create_directory("assets/Worlds/Elsewhere.world.tmp");
    EXPECT_FALSE(Editor::SaveAs("assets/Worlds/Elsewhere.world"));
    EXPECT_EQ(Editor::currentWorldPath, "assets/Worlds/Keep.world");
    EXPECT_TRUE(Editor::dirty);
}

TEST_F(WorldDocumentTest, WorldThatFailsToLoadIsNotAdopted) {
    AddEntity("Keeper", {1, 2, 3});
    ASSERT_TRUE(Editor::SaveAs("assets/Worlds/Keep.world"));
    AddEntity("Unsaved", {0, 0, 0});
    // The world as it stands, unsaved entity included, to compare after each refused load.
    const std::string before = WorldText();

    // Read far enough to reset the world before an unknown component stops it.
    std::string broken = ReadText("assets/Worlds/Keep.world");
    const std::string component = "\"Position\"";
    // Swaps the first "Position" type name for one reflection does not know, so reading fails
    // partway through the entities.
    broken.replace(broken.find(component), component.size(), "\"NoSuchComponent\"");
    WriteText("assets/Worlds/Broken.world", broken);
    WriteText("assets/Worlds/NotJson.world", "{ not json");

    // Three failures at different stages: an unknown component, text that is not JSON, and a file
    // that does not exist.
    for (const char* path : {"assets/Worlds/Broken.world", "assets/Worlds/NotJson.world",
                             "assets/Worlds/Missing.world"}) {
        EXPECT_FALSE(Editor::LoadWorld(path)) << path;
        EXPECT_EQ(Editor::currentWorldPath, "assets/Worlds/Keep.world") << path;
        // After each failure the world text, the path and the title are all as they were before
        // the load.
        EXPECT_EQ(WorldText(), before) << path;
        EXPECT_EQ(Window::GetTitle(), "VonnEditor - Editor") << path;
    }
    // No temporary copy of the world is left in Editor/Temp after the failures.
    EXPECT_FALSE(std::filesystem::exists("Editor/Temp/_before_load_.tempw"));
}

// An Open that fails after the unsaved-changes answer leaves the document exactly as it was, and
// the designer is told which file was refused and why until the message is dismissed.
TEST_F(WorldDocumentTest, ARefusedLoadAfterTheAnswerKeepsTheDocumentAndSaysWhy) {
    AddEntity("Keeper", {1, 2, 3});
    ASSERT_TRUE(Editor::SaveAs("assets/Worlds/Keep.world"));
    std::string truncated = ReadText("assets/Worlds/Keep.world");
    // Keeping half the file cuts the JSON off, so reading it fails.
    truncated.resize(truncated.size() / 2);
    WriteText("assets/Worlds/Truncated.world", truncated);

    struct Case {
        void (*answer)();
        bool dirtyAfter;
        const char* title;
    };
    // Discard leaves the edit unsaved, so dirty and the star remain; Save writes Keep.world first,
    // so the document ends clean even though the load itself fails.
    for (const Case& entry : {Case{Editor::AnswerDiscardChanges, true, "VonnEditor - Editor*"},
                              Case{Editor::AnswerSaveChanges, false, "VonnEditor - Editor"}}) {
        AddEntity("Edit", {0, 0, 0});
        Editor::MarkDirty();
        const std::string edited = WorldText();

        // The request raises the question, a frame draws it, the answer runs the load, and the
        // next frame draws the refusal popup.
        Editor::RequestLoadWorld("assets/Worlds/Truncated.world");
        Frame();
        entry.answer();
        Frame();
        EXPECT_EQ(WorldText(), edited);
        EXPECT_EQ(Editor::dirty, entry.dirtyAfter);
        EXPECT_EQ(Window::GetTitle(), entry.title);
        EXPECT_EQ(Editor::currentWorldPath, "assets/Worlds/Keep.world");
        // loadRefusal quotes the refused file and stays set while its popup is up.
        EXPECT_TRUE(Contains(Editor::loadRefusal, "\"assets/Worlds/Truncated.world\""))
            << Editor::loadRefusal;
        EXPECT_NE(GuiDriver::TopPopup(), nullptr);
        // Cleared so the next case starts with no refusal showing.
        Editor::loadRefusal.clear();
    }
}

// The refusal names the entity, the component and the field, and the kind of value expected.
TEST_F(WorldDocumentTest, ARefusedWorldIsToldByEntityComponentAndField) {
    AddEntity("Keeper", {1, 2, 3});
    ASSERT_TRUE(Editor::SaveAs("assets/Worlds/Keep.world"));
    std::string wrong = ReadText("assets/Worlds/Keep.world");
    // Keeper was added at {1, 2, 3}, so the first "float": 2.0 is Position's y, the field the
    // refusal must name.
    const std::string number = "\"float\": 2.0";
    ASSERT_NE(wrong.find(number), std::string::npos) << wrong;
    wrong.replace(wrong.find(number), number.size(), "\"float\": \"two\"");
    WriteText("assets/Worlds/Wrong.world", wrong);

    EXPECT_FALSE(Editor::LoadWorld("assets/Worlds/Wrong.world"));
    EXPECT_TRUE(Contains(Editor::loadRefusal,
                         "\"assets/Worlds/Wrong.world\" could not be opened: Entity \"Keeper\", "
                         "component \"Position\", field \"value.y\": expected a number here"))
        << Editor::loadRefusal;
    // The refusal is worded by the editor and does not name the JSON library.
    EXPECT_FALSE(Contains(Editor::loadRefusal, "rapidjson")) << Editor::loadRefusal;

    // Shown until OK is pressed.
    GuiDriver driver(Editor::DrawInterface);
    for (int frame = 0; frame < 3; ++frame) driver.Frame();
    ASSERT_NE(GuiDriver::TopPopup(), nullptr);
    const ImGuiWindow* popup = GuiDriver::TopPopup();
    // The OK button's ID is built from the popup's own name; clicking it clears loadRefusal.
    ASSERT_TRUE(driver.Click(GuiDriver::Id(popup->Name, {}, "OK"), popup));
    EXPECT_TRUE(Editor::loadRefusal.empty());
}

TEST_F(WorldDocumentTest, LoadAndSaveAreRefusedInPlayMode) {
    const std::string path = WriteWorld("Keep.world", "Keep");
    // Only the flag is set; no world starts playing.
    Editor::playMode = true;
    Editor::RequestLoadWorld(path);
    EXPECT_TRUE(Contains(TakeLogText(), "Cannot load world while in play mode!!!"));
    // The refused load adopts no path.
    EXPECT_EQ(Editor::currentWorldPath, "");

    EXPECT_FALSE(Editor::Save());
    EXPECT_FALSE(Editor::SaveAs("assets/Worlds/New.world"));
    EXPECT_TRUE(Contains(TakeLogText(), "Cannot save world while in play mode!!!"));
    // Neither refused save opens the Save As popup or writes New.world.
    EXPECT_FALSE(Editor::saveAsPopupOpen);
    EXPECT_FALSE(std::filesystem::exists("assets/Worlds/New.world"));
}

// Each answer of the unsaved-changes popup to a load asked for with unsaved changes.
TEST_F(WorldDocumentTest, LoadWithUnsavedChangesWaitsForTheAnswer) {
    struct Case {
        void (*answer)();
        bool loads;
        bool saves;
    };
    // Save writes Keep.world and then loads Other; Discard loads without writing; Cancel keeps
    // Keep.world and writes nothing.
    const Case cases[] = {
        {Editor::AnswerSaveChanges, true, true},
        {Editor::AnswerDiscardChanges, true, false},
        {Editor::AnswerCancel, false, false},
    };
    const std::string other = WriteWorld("Other.world", "Other");
    AddEntity("Keeper", {1, 2, 3});
    ASSERT_TRUE(Editor::SaveAs("assets/Worlds/Keep.world"));
    for (const Case& entry : cases) {
        // Each case starts again from the saved Keep.world.
        ASSERT_TRUE(Editor::LoadWorld("assets/Worlds/Keep.world"));
        AddEntity("Edit", {0, 0, 0});
        Editor::MarkDirty();
        // Read after the edit but before the answer, so a changed file means the answer saved.
        const std::string saved = ReadText("assets/Worlds/Keep.world");

        Editor::RequestLoadWorld(other);
        // The request only raises the question; the path stays until it is answered.
        EXPECT_TRUE(Editor::unsavedChangesPopupOpen);
        EXPECT_EQ(Editor::currentWorldPath, "assets/Worlds/Keep.world");
        Frame();
        entry.answer();
        Frame();

        EXPECT_FALSE(Editor::unsavedChangesPopupOpen);
        EXPECT_FALSE(Editor::HasPendingAction());
        EXPECT_EQ(Editor::currentWorldPath, entry.loads ? other : "assets/Worlds/Keep.world");
        EXPECT_EQ(ReadText("assets/Worlds/Keep.world") != saved, entry.saves);
        // Restore the saved world for the next case.
        Editor::dirty = false;
    }
}

TEST_F(WorldDocumentTest, SaveChangesOnANeverSavedWorldRunsTheActionOnlyOnceSaveAsWrote) {
    AddEntity("Keeper", {1, 2, 3});
    Editor::MarkDirty();
    bool ran = false;
    // The action records that it ran and returns true; the request succeeds because no other
    // action is waiting.
    ASSERT_TRUE(Editor::RequestUnsavedChangesPopup([&ran] { return ran = true; }));
    Frame();
    // With no path Save Changes cannot write, so the action is handed on to Save As instead of
    // being run.
    Editor::AnswerSaveChanges();
    EXPECT_FALSE(ran);
    EXPECT_FALSE(Editor::unsavedChangesPopupOpen);
    EXPECT_TRUE(Editor::saveAsPopupOpen);

    struct Refusal {
        const char* name;
        const char* told;
    };
    // Each refused name keeps Save As open, shows why and leaves the action waiting; the "'/'"
    // text covers the backslash too.
    for (const Refusal& bad :
         {Refusal{"", "Type a name"}, Refusal{"../Escape", "'/'"}, Refusal{"sub/name", "'/'"},
          Refusal{"sub\\name", "'/'"}, Refusal{"..", "\"..\""}}) {
        Editor::GetSaveAsName() = bad.name;
        EXPECT_FALSE(Editor::ConfirmSaveAs()) << bad.name;
        EXPECT_TRUE(Contains(Editor::GetSaveAsMessage(), bad.told)) << bad.name;
        EXPECT_FALSE(ran) << bad.name;
        EXPECT_TRUE(Editor::saveAsPopupOpen) << bad.name;
    }
    EXPECT_TRUE(Editor::dirty);

    // A good name writes assets/Worlds/Fresh.world, then runs the action, adopts the path and
    // empties the name field.
    Editor::GetSaveAsName() = "Fresh";
    EXPECT_TRUE(Editor::ConfirmSaveAs());
    EXPECT_TRUE(ran);
    EXPECT_TRUE(std::filesystem::exists("assets/Worlds/Fresh.world"));
    EXPECT_EQ(Editor::currentWorldPath, "assets/Worlds/Fresh.world");
    EXPECT_FALSE(Editor::dirty);
    EXPECT_EQ(Editor::GetSaveAsName(), "");
}

TEST_F(WorldDocumentTest, SaveAsOntoAnotherWorldsFileAsksAndNoLeavesItUntouched) {
    WriteText("assets/Worlds/Win.world", "the game's own world");
    AddEntity("Keeper", {1, 2, 3});
    Editor::MarkDirty();
    Editor::saveAsPopupOpen = true;
    Editor::GetSaveAsName() = "Win";
    // The name matches an existing file that is not the document's, so nothing is written; the
    // path waits in GetSaveAsReplacePath for a replace answer.
    EXPECT_FALSE(Editor::ConfirmSaveAs());
    EXPECT_EQ(Editor::GetSaveAsReplacePath(), "assets/Worlds/Win.world");
    EXPECT_EQ(ReadText("assets/Worlds/Win.world"), "the game's own world");
    Frame();

    // No returns false, clears the waiting path and leaves Save As open, with the document
    // unchanged.
    EXPECT_FALSE(Editor::AnswerReplace(false));
    EXPECT_EQ(ReadText("assets/Worlds/Win.world"), "the game's own world");
    EXPECT_TRUE(Editor::saveAsPopupOpen);
    EXPECT_TRUE(Editor::dirty);
    EXPECT_EQ(Editor::currentWorldPath, "");
    EXPECT_EQ(Editor::GetSaveAsReplacePath(), "");

    // The question has to be raised again before Yes can answer it; Yes writes the waiting path,
    // adopts it and closes the popup.
    EXPECT_FALSE(Editor::ConfirmSaveAs());
    EXPECT_TRUE(Editor::AnswerReplace(true));
    EXPECT_NE(ReadText("assets/Worlds/Win.world"), "the game's own world");
    EXPECT_FALSE(Editor::saveAsPopupOpen);
    EXPECT_EQ(Editor::currentWorldPath, "assets/Worlds/Win.world");

    // The document's own file is saved without a question.
    Editor::MarkDirty();
    Editor::GetSaveAsName() = "Win";
    // Win.world is now currentWorldPath, so ConfirmSaveAs writes at once.
    EXPECT_TRUE(Editor::ConfirmSaveAs());
    EXPECT_FALSE(Editor::dirty);
}

TEST_F(WorldDocumentTest, SaveAsPopupAsksWithYesAndNoAndTellsRefusalsOnce) {
    WriteText("assets/Worlds/Win.world", "the game's own world");
    Editor::saveAsPopupOpen = true;
    Frame();
    Editor::GetSaveAsName() = "sub/name";
    // Enter in the popup confirms the name; the refusal is logged exactly once.
    PressKeys({Editor::KeyEnter}, false, false);
    EXPECT_EQ(CountOf(TakeLogText(), "cannot hold '/'"), 1);
    EXPECT_TRUE(Editor::saveAsPopupOpen);

    // Held over several frames: the key acts once.
    Editor::GetSaveAsName() = "";
    ImGuiIO& io = ImGui::GetIO();
    // Setting the key state directly keeps Enter down through all 60 frames; releasing it and
    // drawing one more frame ends the press.
    io.KeysDown[Editor::KeyEnter] = true;
    for (int frame = 0; frame < 60; ++frame) Frame();
    io.KeysDown[Editor::KeyEnter] = false;
    Frame();
    EXPECT_EQ(CountOf(TakeLogText(), "Type a name"), 1);

    Editor::GetSaveAsName() = "Win";
    PressKeys({Editor::KeyEnter}, false, false);
    // Enter with an existing file's name raises the replace question.
    EXPECT_EQ(Editor::GetSaveAsReplacePath(), "assets/Worlds/Win.world");
    // Enter again while the question is up does not answer it.
    PressKeys({Editor::KeyEnter}, false, false);
    EXPECT_EQ(ReadText("assets/Worlds/Win.world"), "the game's own world");
    EXPECT_TRUE(Editor::saveAsPopupOpen);
}

TEST_F(WorldDocumentTest, ASecondQuestionNeverReplacesTheWaitingAction) {
    std::string ran;
    ASSERT_TRUE(Editor::RequestUnsavedChangesPopup([&ran] {
        ran += "first";
        return true;
    }));
    // The second request returns false and its action is dropped, so the answer runs only the
    // first one.
    EXPECT_FALSE(Editor::RequestUnsavedChangesPopup([&ran] {
        ran += "second";
        return true;
    }));
    Editor::AnswerDiscardChanges();
    EXPECT_EQ(ran, "first");

    // An action waiting for Save As also blocks a new question.
    ASSERT_TRUE(Editor::SetPendingAction([] { return true; }));
    // While that action waits, a new question is refused and its popup flag stays clear.
    EXPECT_FALSE(Editor::RequestUnsavedChangesPopup([] { return true; }));
    EXPECT_FALSE(Editor::unsavedChangesPopupOpen);
}

TEST_F(WorldDocumentTest, WorldListHoldsWorldFilesByFirstCharacter) {
    for (const char* name : {"Keep.world", "keep2.world", "Abbey.world", "notes.txt",
                             "Keep.world.AutoSave", "\xC3rd.world", "Noext"}) {
        WriteText(std::string("assets/Worlds/") + name, "{}");
    }
    std::filesystem::create_directory("assets/Worlds/Folder.world.d");
    Editor::ShowOpenPopup();
    EXPECT_TRUE(Editor::openPopupOpen);
    // Opening the popup selects no world yet.
    EXPECT_EQ(Editor::selectedWorldIndex, -1);
    // The expected order is by first character, which puts Keep.world ahead of keep2.world.
    EXPECT_EQ(Editor::worldFileList, (std::vector<std::string>{"\xC3rd.world", "Abbey.world",
                                                               "Keep.world", "keep2.world"}));
    Frame();

    std::filesystem::remove_all("assets/Worlds");
    // With the folder gone the listing fails: the list is emptied and the failure is logged, and
    // the test goes on.
    Editor::ShowIntroPopup();
    EXPECT_TRUE(Editor::worldFileList.empty());
    EXPECT_TRUE(Contains(TakeLogText(), "Cannot list the worlds"));
    // The intro popup still draws with an empty list.
    Frame();
}

TEST_F(WorldDocumentTest, SaveAsNamesStayInsideTheWorldsFolder) {
    struct Case {
        const char* name;
        bool valid;
    };
    // A name is accepted with or without .world; empty names, either slash, and any ".." even
    // inside a name are refused.
    for (const Case& entry : {Case{"Keep", true}, Case{"Keep.world", true}, Case{"", false},
                              Case{"a/b", false}, Case{"a\\b", false}, Case{"..", false},
                              Case{"a..b", false}, Case{"/etc/passwd", false}}) {
        EXPECT_EQ(Editor::IsValidWorldName(entry.name), entry.valid) << entry.name;
        // WorldNameRefusal is empty exactly when the name is valid, so the two checks always
        // agree.
        EXPECT_EQ(Editor::WorldNameRefusal(entry.name).empty(), entry.valid) << entry.name;
    }
    // A valid name becomes a path in assets/Worlds with .world added.
    EXPECT_EQ(Editor::WorldPathFromName("Keep"), "assets/Worlds/Keep.world");
}

}  // namespace
