/*
 * Checks that the command table, the menu bar, the two button bars and the texts agree with one
 * another. The layouts hold command ids, which the tests look up in the table to reach a command's
 * texts, keys and checkable flag. Separator and submenu marks share the menu lists with real ids
 * and have to be skipped before a lookup. The last test goes beyond the tables and compares them
 * with the marks of a live engine.
 */
#include "knitgrid/commands/command_table.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "knitgrid/commands/command_ids.h"
#include "knitgrid/commands/view_commands.h"
#include "knitgrid/document/texts.h"
#include "knitgrid/view/edit/edit_tools.h"
#include "knitgrid/view/edit/view_engine.h"

namespace knitgrid::commands {
namespace {

// Gathers the ids from menu titles that are commands themselves, from menu items, from submenus
// and from both bars. Submenu marks among the menu items are dropped here, but separators stay in
// and duplicates are kept, so a caller has to skip kSeparator itself.
std::vector<int> placedCommands() {
    std::vector<int> ids;
    for (const MenuBarEntry& entry : menuBarLayout()) {
        if (entry.commandId != 0) ids.push_back(entry.commandId);
        for (int id : entry.items) {
            if (id != kSubmenu) ids.push_back(id);
        }
        // A submenu is found through the text id of its menu title, and its items are not part of
        // entry.items, so without this step they would go unchecked.
        if (const Submenu* sub = submenuOf(entry.titleTextId)) {
            ids.insert(ids.end(), sub->items.begin(), sub->items.end());
        }
    }
    for (auto layout : {mainToolbarLayout(), penBarLayout()}) {
        ids.insert(ids.end(), layout.begin(), layout.end());
    }
    return ids;
}

TEST(CommandTable, IdsAreUniqueAndEveryPlacedCommandHasARow) {
    std::set<int> ids;
    for (const CommandInfo& command : commandTable()) {
        EXPECT_NE(command.id, kSeparator);
        // The second member of insert's result is false when the id is already in the set, which
        // is how a repeated row shows up.
        EXPECT_TRUE(ids.insert(command.id).second) << "twice: " << command.id;
    }
    for (int id : placedCommands()) {
        if (id == kSeparator) continue;
        EXPECT_NE(findCommand(id), nullptr) << id;
    }
}

TEST(CommandTable, EveryMenuPlaceHasATextInBothLanguages) {
    for (const MenuBarEntry& entry : menuBarLayout()) {
        for (int language : {kLanguageChinese, kLanguageEnglish}) {
            EXPECT_FALSE(textFor(language, entry.titleTextId).empty()) << entry.titleTextId;
            for (int id : entry.items) {
                if (id == kSeparator || id == kSubmenu) continue;
                // The lookup is dereferenced directly, so this relies on every placed id having a
                // row, which the test above establishes.
                EXPECT_FALSE(menuText(*findCommand(id), language).empty()) << id;
            }
        }
    }
}

TEST(CommandTable, MenuBarReadsInEnglish) {
    std::vector<std::string> titles;
    for (const MenuBarEntry& entry : menuBarLayout()) {
        titles.push_back(textFor(kLanguageEnglish, entry.titleTextId));
    }
    // Edit and Tools join the menus of old, which keep their places and texts.
    EXPECT_EQ(titles,
              (std::vector<std::string>{"File", "Edit", "Examine", "Tools", "Color Configuration",
                                        "File Size Reset", "Set Repeat", "Chain Set",
                                        "Language Setting", "Help"}));
}

// Menu titles take Alt keys that leave the bars' Alt+C, Alt+F, Alt+S and
// Alt+T alone, each key once.
TEST(CommandTable, MenuTitlesHaveDistinctAltKeysApartFromTheBars) {
    // Starting with the bars' four letters lets one insert catch both kinds of clash: a title that
    // takes a bar's key and a title that repeats another title's key.
    std::set<char> taken = {'C', 'F', 'S', 'T'};
    for (const MenuBarEntry& entry : menuBarLayout()) {
        SCOPED_TRACE(entry.titleTextId);
        ASSERT_NE(entry.mnemonic, 0);
        EXPECT_TRUE(taken.insert(entry.mnemonic).second) << entry.mnemonic;
    }
    // The letter is matched without regard to case and the title keeps its own spelling: 'I' marks
    // the small i of File. A Chinese title, or one without the letter, gets the key appended in
    // brackets, and a title that already has a mark is left as it is, even though Exit contains an
    // E.
    EXPECT_EQ(withMnemonic("File", 'I', kLanguageEnglish), "F&ile");
    EXPECT_EQ(withMnemonic("Examine", 'X', kLanguageEnglish), "E&xamine");
    EXPECT_EQ(withMnemonic("文件", 'I', kLanguageChinese), "文件(&I)");
    EXPECT_EQ(withMnemonic("Help", 'Q', kLanguageEnglish), "Help(&Q)");  // no such letter
    EXPECT_EQ(withMnemonic("Exit(&X)", 'E', kLanguageEnglish), "Exit(&X)");
}

// Every key belongs to one command: a clash would make Qt fire neither.
TEST(CommandTable, KeysDoNotClash) {
    std::set<std::string> keys;
    for (const CommandInfo& command : commandTable()) {
        for (std::string_view key : shortcutsOf(command)) {
            // The set owns copies of the keys as strings; the same key text under two commands, or
            // twice under one, makes the insert fail.
            EXPECT_TRUE(keys.insert(std::string(key)).second) << key << " twice";
        }
    }
    // Uniqueness alone would also hold for a table without any keys, so the usual ones are asked
    // for by name.
    for (const char* standard : {"Ctrl+N", "Ctrl+O", "Ctrl+S", "Ctrl+Shift+S", "Ctrl+P", "Ctrl+Q",
                                 "F1", "Ctrl+=", "Ctrl+-", "Ctrl+0", "Ctrl+A"}) {
        EXPECT_TRUE(keys.count(standard)) << standard;
    }
}

// Every tool and button of the pen bar has a single key, named in its
// tooltip; the zoom buttons use the zoom keys.
TEST(CommandTable, PenBarButtonsNameTheirKeysInTheirTooltips) {
    for (int id : penBarLayout()) {
        SCOPED_TRACE(id);
        const CommandInfo* command = findCommand(id);
        std::vector<std::string_view> keys = shortcutsOf(*command);
        // Has to stop the test on an empty list, because keys.front() is read below.
        ASSERT_FALSE(keys.empty());
        bool zoom = id == view::command::kZoomIn || id == view::command::kZoomOut;
        if (!zoom) {
            EXPECT_EQ(keys.front().size(), 1u);
        }
        for (int language : {kLanguageChinese, kLanguageEnglish}) {
            std::string tip = toolTipWithKey(*command, language);
            EXPECT_FALSE(toolTipText(*command, language).empty());
            // The tooltip must show the first key of the list in brackets, such as (P) for the
            // pen; further keys of the same command need not appear.
            EXPECT_NE(tip.find("(" + std::string(keys.front()) + ")"), std::string::npos) << tip;
            EXPECT_FALSE(menuText(*command, language).empty());
        }
    }
    EXPECT_EQ(toolTipWithKey(*findCommand(view::command::kPen), kLanguageEnglish),
              "Draw picture (P)");
}

// Every menu item gives status-bar help.
TEST(CommandTable, EveryMenuItemHasStatusBarHelp) {
    for (const MenuBarEntry& entry : menuBarLayout()) {
        std::vector<int> ids(entry.items.begin(), entry.items.end());
        if (entry.commandId != 0) ids.push_back(entry.commandId);
        // Submenu items are separate from the entry's own list and need a prompt of their own, as
        // does a title that is itself a command.
        if (const Submenu* sub = submenuOf(entry.titleTextId)) {
            ids.insert(ids.end(), sub->items.begin(), sub->items.end());
        }
        for (int id : ids) {
            if (id == kSeparator || id == kSubmenu) continue;
            for (int language : {kLanguageChinese, kLanguageEnglish}) {
                EXPECT_FALSE(statusPromptText(*findCommand(id), language).empty()) << id;
            }
        }
    }
}

TEST(CommandTable, PenBarHoldsTwentyEightDistinctButtonsInPairs) {
    auto pen = penBarLayout();
    EXPECT_EQ(pen.size(), 28u);
    EXPECT_EQ(pen.size() % kPenBarButtonsPerRow, 0u);
    // A set drops duplicates, so equal sizes prove that no button is placed twice. The first and
    // last ids pin the two ends of the order.
    EXPECT_EQ(std::set<int>(pen.begin(), pen.end()).size(), pen.size());
    EXPECT_EQ(pen.front(), view::command::kPatternEraser);
    EXPECT_EQ(pen.back(), 32846);
}

// One command with the texts expected in one language; in the cases below 0 goes with Chinese
// texts and 1 with English ones.
struct TipCase {
    int id;
    int language;
    const char* toolTip;
    const char* prompt;
};

TEST(CommandTable, ToolTipsAndPromptsFollowTheLanguage) {
    for (const TipCase& c : {
             TipCase{view::command::kPatternEraser, 1, "Erase pattern of picture",
                     "Erase pattern of picture"},
             TipCase{view::command::kZoomIn, 0, "对图像进行放大", "对图像进行放大"},
             TipCase{kImportPatternBmp, 1, "Open exist BMP document", "Open exist BMP document"},
             // Mold fill and Save As, once without a tooltip, have their own.
             TipCase{view::command::kMoldFill, 1, "Fill the area under the pointer with a mold",
                     "Fill the area under the pointer with a mold"},
             TipCase{kSaveAsHly, 1, "Save the pattern as a new HLY file",
                     "Save the pattern as a new HLY file"},
             TipCase{kMachineType, 1, "Choose the machine type", "Choose the machine type"},
         }) {
        SCOPED_TRACE(c.id);
        const CommandInfo* command = findCommand(c.id);
        ASSERT_NE(command, nullptr);
        EXPECT_EQ(toolTipText(*command, c.language), c.toolTip);
        EXPECT_EQ(statusPromptText(*command, c.language), c.prompt);
    }
}

// The check marks the window shows come from the engine: every checkable tool
// of the table must be one the engine marks once chosen, and the engine must
// mark no tool the table shows without a mark.
TEST(CommandTable, CheckableToolsAreTheOnesTheEngineMarks) {
    for (int id : penBarLayout()) {
        // Document, engine and tools are built anew for each button, so a mark left by the button
        // before cannot influence the result.
        AppState app;
        CKnitgridDoc doc{app};
        ASSERT_EQ(doc.NewFile(8, 8), SizeCheck::Ok);
        view::ColorBarState bar;
        view::ViewEngine engine(doc, bar);
        view::EditTools tools(engine);
        // The engine gets the command first, and the editing tools get it only when the engine
        // returns false. Both routes have to be tried, since the pen bar mixes commands of the
        // two.
        if (!engine.command(id)) tools.command(id);
        EXPECT_EQ(engine.isChecked(id), findCommand(id)->checkable) << id;
    }
}

}  // namespace
}  // namespace knitgrid::commands
