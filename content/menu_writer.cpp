/*
 * Serialises menu screens and composes the text of their scripts. WriteLayout holds the part that
 * the screen file and the override have in common, so a change there alters both; only
 * MenuFileBytes adds the sprites. ScriptEntry and ScriptBlock build strings that can serve as
 * label texts.
 */
#include "content/menu_writer.h"

#include "content/sprite_writer.h"

namespace content {
namespace {

void WriteLayout(ByteWriter& out, const MenuFileData& menu)
{
    out.I32(menu.originX);
    out.I32(menu.originY);
    out.U32(menu.backgroundId);
    out.U32(menu.headerWord);
    out.U32(uint32_t(menu.widgets.size()));
    for (const MenuWidget& widget : menu.widgets)
        WriteMenuWidget(out, widget);
    out.U32(uint32_t(menu.labels.size()));
    for (const MenuLabelRecord& label : menu.labels)
        WriteMenuLabel(out, label);
}

// Gives the four bytes of a tag in TagByte order. The length is always 4, even when some of the
// bytes are zero.
std::string TargetBytes(uint32_t target)
{
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[size_t(i)] = char(TagByte(target, i));
    return bytes;
}

}  // namespace

MenuWidget MakeMenuWidget(Tag name, int32_t kind, int32_t x, int32_t y, uint32_t baseSprite,
                          std::array<uint32_t, 4> stateSprites, std::string_view tip)
{
    MenuWidget widget;
    widget.name = name;
    widget.kind = kind;
    widget.x = x;
    widget.y = y;
    widget.baseSprite = baseSprite;
    widget.stateSprites = stateSprites;
    widget.tip = std::string(tip);
    return widget;
}

void WriteMenuWidget(ByteWriter& out, const MenuWidget& widget)
{
    out.U32(widget.name);
    out.U32(widget.baseSprite);
    for (uint32_t id : widget.stateSprites)
        out.U32(id);
    out.U32(widget.hoverEffect);
    out.U32(widget.clickEffect);
    out.U32(widget.editTextColour);
    out.U32(widget.editBackgroundColour);
    // The unused words are still written because the fields after them are found by position.
    for (uint32_t word : widget.unusedA)
        out.U32(word);
    out.I32(widget.x);
    out.I32(widget.y);
    for (uint32_t word : widget.unusedB)
        out.U32(word);
    out.I32(widget.state);
    out.I32(widget.kind);
    out.I32(widget.value);
    out.I32(widget.range);
    out.LenString(widget.tip);
}

void WriteMenuLabel(ByteWriter& out, const MenuLabelRecord& label)
{
    out.U32(label.id);
    out.U32(label.anchorSprite);
    out.I32(label.visible);
    out.LenString(label.text);
}

std::vector<uint8_t> MenuFileBytes(const MenuFileData& menu)
{
    ByteWriter out;
    WriteLayout(out, menu);
    WriteImageSet(out, menu.sprites);
    return out.Take();
}

std::vector<uint8_t> MenuOverrideBytes(const MenuFileData& menu)
{
    ByteWriter out;
    WriteLayout(out, menu);
    return out.Take();
}

std::string ScriptEntry(char letter, uint32_t target, int32_t value)
{
    // The letter is made a string first, since adding a char to a literal would move a pointer
    // instead of joining text. Letter 'B' with value 3 gives B, a space, the four target bytes, a
    // space and 3.
    return std::string(1, letter) + " " + TargetBytes(target) + " " + std::to_string(value);
}

std::string ScriptBlock(Tag trigger, std::initializer_list<std::string> entries)
{
    std::string block = TargetBytes(trigger) + "\r\n{\r\n";
    // Each entry gets its indent and line end here, so entries must come without them. An empty
    // list leaves just the two brace lines.
    for (const std::string& entry : entries)
        block += "  " + entry + "\r\n";
    return block + "}\r\n";
}

}  // namespace content
