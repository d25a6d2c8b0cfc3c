// The screen scripts: the initial script (label 0) and the rule script
// (label 1), their entries, comments, Big5 bytes, and texts cut anywhere.
#include <gtest/gtest.h>

#include "menu_fixtures.h"

namespace {

using namespace menu_test;
using content::MakeMenuWidget;
using content::ScriptBlock;
using content::ScriptEntry;

// Each test builds a small screen whose scripts travel as labels 0 and 1, so they pass through the
// file writer and loader before their effect is read back from widget states, bar values and label
// visibility.
class ScreenRules : public ScreenTest {
protected:
    // 確定, 取消 and 弓箭 (a trail byte "}") push buttons, 開關 a toggle, 捲軸 a bar
    // of range 10 at 4; labels "TX00" and "TX01"; the two scripts when given.
    int32_t LoadWithScripts(const std::string* init, const std::string* rules)
    {
        content::MenuFileData menu;
        MenuWidget bar = MakeMenuWidget("捲軸"_tag, kWidgetHorizontalBar, 0, 0, 0);
        bar.range = 10;
        // Starting at 4 leaves room both ways. The last value of range 10 is 9, so moves adding up
        // to more than 5 would be clamped and no longer show how many entries ran.
        bar.value = 4;
        menu.widgets = {MakeMenuWidget("確定"_tag, kWidgetPush, 0, 0, 0), MakeMenuWidget("取消"_tag, kWidgetPush, 0, 0, 0),
                        MakeMenuWidget("弓箭"_tag, kWidgetPush, 0, 0, 0), MakeMenuWidget("開關"_tag, kWidgetToggle, 0, 0, 0),
                        bar};
        menu.labels = {{"TX00"_tag, 0, 1, "a"}, {"TX01"_tag, 0, 1, "b"}};
        // A null pointer leaves the label out, while an empty string still adds it; the load tells
        // these two cases apart.
        if (init)
            menu.labels.push_back({0, 0, 1, *init});
        if (rules)
            menu.labels.push_back({1, 0, 1, *rules});
        // Every call writes the file again and reloads the same screen, so the bar is back at 4
        // whatever an earlier load did to it.
        return Load(menu);
    }
    int32_t LoadInit(const std::string& init) { return LoadWithScripts(&init, nullptr); }
    int32_t LoadRules(const std::string& rules) { return LoadWithScripts(nullptr, &rules); }

    // The result of the lookup is used without a null check, so the name must be a widget of the
    // loaded menu.
    int32_t State(Tag name) { return m_screen.FindWidget(name)->state; }
    int32_t Value(Tag name) { return m_screen.GetWidgetValue(name); }
    int32_t Visible(uint32_t id) { return m_screen.FindLabel(id)->visible; }
};

TEST_F(ScreenRules, InitialEntriesApplyAtLoadAndOnceMoreWithARuleScript)
{
    const std::string init = ScriptEntry('R', "捲軸"_tag, 2) + "\r\n" + ScriptEntry('B', "確定"_tag, 3);
    ASSERT_EQ(LoadInit(init), 1);
    EXPECT_EQ(Value("捲軸"_tag), 6);
    EXPECT_EQ(State("確定"_tag), kWidgetDisabled);

    // Empty but present: its address is passed, so label 1 exists and the initial entries run a
    // second time, 4 + 2 + 2 = 8. Passing nullptr would give 6 again.
    const std::string rules;
    ASSERT_EQ(LoadWithScripts(&init, &rules), 1);
    EXPECT_EQ(Value("捲軸"_tag), 8);  // moved twice
}

TEST_F(ScreenRules, EntriesSetStatesMoveBarsAndShowLabels)
{
    // The same B entry sets the state of a push button but the value of a toggle. The bar goes to
    // 4 - 7 = -3, held at 0. The two NONE entries match nothing and the load still returns 1.
    ASSERT_EQ(LoadInit(ScriptEntry('B', "確定"_tag, 3) + " " + ScriptEntry('B', "開關"_tag, 1) + " " +
                       ScriptEntry('R', "捲軸"_tag, -7) + " " + ScriptEntry('T', "TX00"_tag, 0) + " " +
                       ScriptEntry('B', "NONE"_tag, 3) + " " + ScriptEntry('T', "NONE"_tag, 0)),
              1);
    EXPECT_EQ(State("確定"_tag), kWidgetDisabled);
    EXPECT_EQ(Value("開關"_tag), 1);
    EXPECT_EQ(State("開關"_tag), kWidgetNormal);
    EXPECT_EQ(Value("捲軸"_tag), 0);  // relative, clamped
    EXPECT_EQ(Visible("TX00"_tag), 0);
    EXPECT_EQ(Visible("TX01"_tag), 1);

    // A toggle: 3 disables it; another value re-enables it and sets its value
    // only when it was not disabled.
    auto apply = [&](std::initializer_list<MenuRuleEntry> entries) { m_screen.ApplyRuleEntries(MenuRule{0, 0, entries}); };
    apply({{"按鈕"_tag, "開關"_tag, 3}});
    EXPECT_EQ(State("開關"_tag), kWidgetDisabled);
    // The value is still 1 from the initial script. This first 0 finds the toggle disabled and
    // only re-enables it; the second 0 finds it enabled and sets the value to 0.
    apply({{"按鈕"_tag, "開關"_tag, 0}});
    EXPECT_EQ(State("開關"_tag), kWidgetNormal);
    EXPECT_EQ(Value("開關"_tag), 1);
    apply({{"按鈕"_tag, "開關"_tag, 0}});
    EXPECT_EQ(Value("開關"_tag), 0);
    // An unknown kind ends the rule.
    apply({{"按鈕"_tag, "取消"_tag, 3}, {"XXXX"_tag, 0, 0}, {"按鈕"_tag, "弓箭"_tag, 3}});
    EXPECT_EQ(State("取消"_tag), kWidgetDisabled);
    EXPECT_EQ(State("弓箭"_tag), kWidgetNormal);
}

TEST_F(ScreenRules, BlocksWithOneTriggerAllRunInScriptOrder)
{
    ASSERT_EQ(LoadRules(ScriptBlock("確定"_tag, {ScriptEntry('B', "取消"_tag, 3), ScriptEntry('R', "捲軸"_tag, 1)}) +
                        "\r\n" + ScriptBlock("開關"_tag, {ScriptEntry('R', "捲軸"_tag, 2)}) + "\r\n" +
                        ScriptBlock("確定"_tag, {ScriptEntry('B', "取消"_tag, 0), ScriptEntry('T', "TX00"_tag, 0)})),
              1);
    ASSERT_EQ(m_screen.m_rules.size(), 3u);
    EXPECT_EQ(m_screen.m_rules[0].word, "判斷"_tag);
    EXPECT_EQ(m_screen.m_rules[0].ByteSize(), 24u);

    // The first block disables 取消 and moves the bar from 4 to 5; the third enables 取消 again and
    // hides TX00. The 開關 block between them must not run, or the bar would read 7.
    m_screen.PressWidget("確定"_tag, 0);
    EXPECT_EQ(State("取消"_tag), kWidgetNormal);  // the second block ran after the first
    EXPECT_EQ(Visible("TX00"_tag), 0);
    EXPECT_EQ(Value("捲軸"_tag), 5);

    // A toggle's rules run at every flip, whatever its new value.
    m_screen.PressWidget("開關"_tag, 0);
    // Two flips add 2 each to the 5 left by the press above, which gives 9, the bar's last value.
    m_screen.PressWidget("開關"_tag, 0);
    EXPECT_EQ(Value("捲軸"_tag), 9);
}

TEST_F(ScreenRules, ABlockWhoseTriggerNamesNoWidgetIsSkipped)
{
    // The block with the unknown trigger comes first, so the test also shows that parsing goes on
    // to the block after it.
    ASSERT_EQ(LoadRules(ScriptBlock("無名"_tag, {ScriptEntry('T', "TX00"_tag, 0)}) + "\r\n" +
                        ScriptBlock("取消"_tag, {ScriptEntry('B', "確定"_tag, 3)})),
              1);
    m_screen.PressWidget("取消"_tag, 0);
    EXPECT_EQ(State("確定"_tag), kWidgetDisabled);
    EXPECT_EQ(Visible("TX00"_tag), 1);
    // A skipped block may leave an empty rule with word 0 or no rule at all; either passes, as
    // long as no entries remain from it.
    for (const MenuRule& rule : m_screen.m_rules)
        EXPECT_TRUE(rule.word == 0 ? rule.entries.empty() : rule.trigger == "取消"_tag);
}

TEST_F(ScreenRules, CommentsAreSkippedWithTheirBig5Whole)
{
    // 丁 and 弓 have the trail bytes "B" and "}".
    ASSERT_EQ(LoadInit(std::string("// 說明 丁弓 B 確定 3\r\n"_b5) + ScriptEntry('B', "取消"_tag, 3) + std::string("\r\n// 再 丁\r\n"_b5) +
                       ScriptEntry('R', "捲軸"_tag, 2) + "\r\n" + ScriptEntry('B', "弓箭"_tag, 3)),
              1);
    // The first comment holds a complete entry, B 確定 3, which would disable this button if comment
    // text were parsed.
    EXPECT_EQ(State("確定"_tag), kWidgetNormal);
    EXPECT_EQ(State("取消"_tag), kWidgetDisabled);
    EXPECT_EQ(Value("捲軸"_tag), 6);
    EXPECT_EQ(State("弓箭"_tag), kWidgetDisabled);

    ASSERT_EQ(LoadRules(std::string("// 規則 弓\r\n"_b5) + ScriptBlock("確定"_tag, {ScriptEntry('B', "弓箭"_tag, 3), std::string("// 丁\r\n"_b5),
                                                                   ScriptEntry('B', "取消"_tag, 3)})),
              1);
    // Both buttons end up disabled only if the comment between the two entries is passed over
    // without ending the block.
    m_screen.PressWidget("確定"_tag, 0);
    EXPECT_EQ(State("弓箭"_tag), kWidgetDisabled);
    EXPECT_EQ(State("取消"_tag), kWidgetDisabled);
}

TEST_F(ScreenRules, AStrayBraceEndsTheInitialScript)
{
    // The brace is not a load error: the entry before it stays applied, the one after it is
    // dropped, and the load returns 1.
    ASSERT_EQ(LoadInit(ScriptEntry('B', "確定"_tag, 3) + " } " + ScriptEntry('B', "取消"_tag, 3)), 1);
    EXPECT_EQ(State("確定"_tag), kWidgetDisabled);
    EXPECT_EQ(State("取消"_tag), kWidgetNormal);
}

TEST_F(ScreenRules, EntriesAreFoundByteByByte)
{
    // The trail byte "B" of 丁 followed by a blank starts an entry of its own.
    ASSERT_EQ(LoadInit(ScriptEntry('B', "確定"_tag, 3) + std::string(" 丁 取消 3"_b5)), 1);
    // Outside a comment the two bytes of a character are not kept together, so the tail of 丁 makes
    // the text read as B 取消 3.
    EXPECT_EQ(State("取消"_tag), kWidgetDisabled);
}

TEST_F(ScreenRules, ScriptsCutAnywhereParseWithinTheirText)
{
    const std::string full = ScriptBlock("確定"_tag, {ScriptEntry('B', "取消"_tag, 3), ScriptEntry('T', "TX00"_tag, 0)});
    // Loads the widgets that the triggers and targets refer to; the parsers are then called
    // directly on each text.
    ASSERT_EQ(LoadRules(""), 1);
    // The cuts run from the empty text to the whole one and can split a two-byte character.
    // Nothing is asserted in the loop: each parse just has to return.
    for (size_t cut = 0; cut <= full.size(); ++cut) {
        const std::string text = full.substr(0, cut);
        m_screen.ParseInitScript(text);
        m_screen.ParseRuleScript(text);
    }
    // These end after a kind letter, inside a comment, after a lone lead byte, at an open brace or
    // after a minus sign without digits.
    const std::string shortTexts[] = {"B", "B ", "R 捲"_b5, "//", "// no end", "\xA4", "確"_b5, "確定 {"_b5,
                                      "確定{B 取消 -"_b5, std::string("B 確定 3 "_b5) + "\xA4"};
    for (const std::string& text : shortTexts) {
        m_screen.ParseInitScript(text);
        m_screen.ParseRuleScript(text);
    }
    // A block left open still holds its entries.
    m_screen.ParseRuleScript(std::string("確定 { B 取消 3"_b5));
    // Index 0 has to be the block just parsed, so a parse replaces the rules left by the earlier
    // ones.
    ASSERT_FALSE(m_screen.m_rules.empty());
    ASSERT_EQ(m_screen.m_rules[0].entries.size(), 1u);
    EXPECT_EQ(m_screen.m_rules[0].entries[0].target, "取消"_tag);
    EXPECT_EQ(m_screen.m_rules[0].entries[0].value, 3);
    m_screen.ParseInitScript(std::string("R 捲軸"_b5));
    ASSERT_EQ(m_screen.m_initEntries.entries.size(), 1u);
    // An entry whose text ends before its number is kept, with the value 0.
    EXPECT_EQ(m_screen.m_initEntries.entries[0].value, 0);
}

}  // namespace
