// The screen scripts on raw text: the initial entries and the rule blocks,
// applied over a loaded screen.
#include "fuzz/seed_menus.h"
#include "platform/headless/headless.h"

using namespace std::string_view_literals;

// Labels 0 and 1 of the seed menu hold the two scripts; its labels 20 and 21 are drawn text and
// are left out.
std::vector<FuzzSeed> FuzzSeeds()
{
    std::vector<FuzzSeed> seeds;
    for (const content::MenuLabelRecord& label : fuzz::SeedMenu().labels)
        if (label.id <= 1)
            seeds.push_back({"script-" + std::to_string(label.id), fuzz::TextBytes(label.text)});
    // The sv suffix keeps the full length, since the text holds zero bytes that would end a plain
    // C string.
    seeds.push_back({"comments", fuzz::TextBytes("// \xA4\x42 } {\r\nok00 { B tg00 1 // x\r\n T \x14\0\0\0 1 }\r\n}"sv)});
    return seeds;
}

void FuzzOne(std::span<const uint8_t> data)
{
    static const bool written = [] {
        fuzz::WriteInput("menu\\r.menu", content::MenuFileBytes(fuzz::SeedMenu()));
        return true;
    }();
    (void)written;
    plat::headless::Reset();
    CMenuScreen screen;
    fuzz::InitScreen(screen);
    screen.LoadMenuFile("menu\\r.menu");
    const std::string_view text = fuzz::AsText(data);
    screen.ParseInitScript(text);
    screen.ParseRuleScript(text);
    for (Tag name : {"ok00"_tag, "tg00"_tag, "hb00"_tag, "vb00"_tag, "zzzz"_tag})
        screen.ApplyRules(name);
    // Also runs the rules the text gives to names other than the five above, of which zzzz is no
    // widget of the seed menu.
    for (const MenuRule& rule : screen.m_rules)
        screen.ApplyRuleEntries(rule);
    screen.Draw(g_surface.Info());
    screen.Unload();
}
