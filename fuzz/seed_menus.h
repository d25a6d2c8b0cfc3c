// A small screen file for the seeds: a widget of every kind with state
// sprites and tips, both scripts, drawn labels with mark-up, and its pictures.
#pragma once

#include "content/menu_writer.h"
#include "engine/sound.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/seed_pictures.h"

namespace fuzz {

// Widgets, labels and the background name their pictures by tag, and the sprites at the end supply
// each tag used, so a new tag needs a sprite there too.
inline content::MenuFileData SeedMenu()
{
    using content::MakeMenuWidget;
    using content::ScriptBlock;
    using content::ScriptEntry;
    content::MenuFileData menu;
    menu.originX = 5;
    menu.originY = -3;
    menu.backgroundId = "bg00"_tag;
    // The order counts: the lines below reach the bars as 2 and 3 and the edit field as 4, and
    // menu_fuzz moves the first widget and drops the last for its override.
    menu.widgets = {MakeMenuWidget("ok00"_tag, kWidgetPush, 10, 10, "hit0"_tag, {"st00"_tag, "st01"_tag, "st02"_tag, 0},
                                   "tip %d %s"),
                    MakeMenuWidget("tg00"_tag, kWidgetToggle, 40, 10, "hit0"_tag, {"st00"_tag, "st01"_tag, "st02"_tag, 0}),
                    MakeMenuWidget("hb00"_tag, kWidgetHorizontalBar, 10, 40, "bar0"_tag, {"st01"_tag, 0, 0, 0}, "%3i%%"),
                    MakeMenuWidget("vb00"_tag, kWidgetVerticalBar, 80, 10, "bar1"_tag, {"st01"_tag, 0, 0, 0}),
                    MakeMenuWidget("ed00"_tag, kWidgetEdit, 10, 60, "bar0"_tag)};
    menu.widgets[2].range = 11;
    menu.widgets[3].range = 4;
    menu.widgets[4].editTextColour = 0xFFFFFF;
    // Labels 0 and 1 are the initial entries and the rule blocks. Their T entries name label 20
    // and their other entries name widgets, so these ids and tags must change together. The %d and
    // %s in label 20 are there for the 5 and "abc" that menu_fuzz passes to FormatLabel.
    menu.labels = {{0, 0, 1, ScriptEntry('B', "tg00"_tag, 1) + "\r\n" + ScriptEntry('T', 20, 0)},
                   {1, 0, 1,
                    "// rules\r\n" + ScriptBlock("ok00"_tag, {ScriptEntry('R', "hb00"_tag, 3), ScriptEntry('T', 20, 1)}) +
                        ScriptBlock("tg00"_tag, {ScriptEntry('B', "ok00"_tag, 3)})},
                   {20, "st00"_tag, 1, "~font c012~~frgb 255,0,0~Ab %d %s~tpos 3,4~\r\nxyz"},
                   {21, 0, 1, "~font c012~~clip 5~AAAA AAAA ~falign 1~q"}};
    menu.sprites = {SeedSprite(30, 20, 0, "bg00"_tag), SeedSprite(8, 8, 0, "hit0"_tag),
                    SeedSprite(8, 8, 3, "st00"_tag, 1, 1), SeedSprite(8, 8, 0, "st01"_tag),
                    SeedSprite(6, 6, 1, "st02"_tag), SeedSprite(40, 5, 0, "bar0"_tag),
                    SeedSprite(5, 30, 0, "bar1"_tag)};
    return menu;
}

// A screen bound to the program's globals, drawing with the small font table.
inline void InitScreen(CMenuScreen& screen)
{
    // Both targets that use this call it before LoadMenuFile.
    screen.Init(nullptr, &g_surface, &g_sound, &g_effects, &SmallFonts());
}

}  // namespace fuzz
