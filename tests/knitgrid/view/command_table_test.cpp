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

std::vector<int> placedCommands() {
    std::vector<int> ids;
    for (const MenuBarEntry& entry : menuBarLayout()) {
        if (entry.commandId != 0) ids.push_back(entry.commandId);
        for (int id : entry.items)
            ids.push_back(id);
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
                if (id == kSeparator) continue;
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
    EXPECT_EQ(titles,
              (std::vector<std::string>{"File", "Examine", "Color Configuration", "File Size Reset",
                                        "Set Repeat", "Chain Set", "Language Setting", "Help"}));
}

TEST(CommandTable, PenBarHoldsTwentyEightDistinctButtonsInPairs) {
    auto pen = penBarLayout();
    EXPECT_EQ(pen.size(), 28u);
    EXPECT_EQ(pen.size() % kPenBarButtonsPerRow, 0u);
    EXPECT_EQ(std::set<int>(pen.begin(), pen.end()).size(), pen.size());
    EXPECT_EQ(pen.front(), view::command::kPatternEraser);
    EXPECT_EQ(pen.back(), 32846);
}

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
             TipCase{view::command::kMoldFill, 1, "", ""},  // no text of its own
             TipCase{kSaveAsHly, 1, "", ""},                // a menu text is no tooltip
             TipCase{kMachineType, 1, "机型", ""},          // its own resource, Chinese only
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
        AppState app;
        CKnitgridDoc doc{app};
        ASSERT_EQ(doc.NewFile(8, 8), SizeCheck::Ok);
        view::ColorBarState bar;
        view::ViewEngine engine(doc, bar);
        view::EditTools tools(engine);
        if (!engine.command(id)) tools.command(id);
        EXPECT_EQ(engine.isChecked(id), findCommand(id)->checkable) << id;
    }
}

}  // namespace
}  // namespace knitgrid::commands
