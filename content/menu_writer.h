// Writers of screen files (".menu") and their layout overrides (".mset"), the
// inverse of CMenuScreen::LoadMenuFile, with helpers for widgets and for the
// entries and blocks of the two screen scripts (labels 0 and 1).
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "base/bytes.h"
#include "base/tag.h"
#include "engine/menu_screen.h"
#include "engine/sprite.h"

namespace content {

struct MenuLabelRecord {
    uint32_t id = 0;  // 0 the initial script, 1 the rule script
    uint32_t anchorSprite = 0;
    int32_t visible = 1;
    std::string text;  // Big5
};

struct MenuFileData {
    int32_t originX = 0;
    int32_t originY = 0;
    uint32_t backgroundId = 0;
    uint32_t headerWord = 0;
    std::vector<MenuWidget> widgets;
    std::vector<MenuLabelRecord> labels;
    std::vector<Sprite> sprites;  // written to the screen file only
};

// A widget of a kind at (x, y): its hit shape `baseSprite`, its state sprites
// (a toggle: off, hover overlay, on; a scroll bar: its thumb) and its tip.
MenuWidget MakeMenuWidget(Tag name, int32_t kind, int32_t x, int32_t y, uint32_t baseSprite,
                          std::array<uint32_t, 4> stateSprites = {}, std::string_view tip = {});

void WriteMenuWidget(ByteWriter& out, const MenuWidget& widget);
void WriteMenuLabel(ByteWriter& out, const MenuLabelRecord& label);

// The screen file: header, widgets, labels, then the sprite records.
std::vector<uint8_t> MenuFileBytes(const MenuFileData& menu);
// The layout override: the same up to and including the labels.
std::vector<uint8_t> MenuOverrideBytes(const MenuFileData& menu);

// A script entry: the letter ('B' a widget's state, 'R' a scroll bar's move,
// 'T' a label's visibility), the target's four bytes and the number.
std::string ScriptEntry(char letter, uint32_t target, int32_t value);
// A block of the rule script: the trigger widget's name and its entries in braces.
std::string ScriptBlock(Tag trigger, std::initializer_list<std::string> entries);

}  // namespace content
