// The table of text-entry boxes shared by both backends: their place, colours,
// visibility, focus and Big5 text, and the editing of that text.
#include <algorithm>

#include "base/big5.h"
#include "platform/edit_box_input.h"

namespace plat {
namespace {

// A slot of the table. The caret is a byte offset into text and must stay on a character boundary,
// or an edit would split a two-byte character.
struct EditBox {
    bool used = false;
    EditBoxView view;  // text and caret views are refreshed from the fields below
    std::string text;
    size_t caret = 0;
    size_t maxChars = 0;  // 0: only the byte cap
};

// Slots are emptied and reused but not removed, so the handles of other boxes stay valid. Adding a
// slot may move the vector's storage: don't keep an EditBox pointer across CreateEditBox.
struct EditBoxTable {
    std::vector<EditBox> boxes;  // handle = index + 1
    EditBoxHandle focus = 0;
    EditBoxPainter painter = nullptr;
};

// Never destroyed: screens held by globals (the chat line) destroy their
// boxes at exit, which may follow this file's own destructors (an exit() in
// the middle of a game, when the display's connection is lost).
EditBoxTable& Boxes()
{
    static auto* table = new EditBoxTable;
    return *table;
}

// Null for 0, a negative handle, one past the table or an emptied slot, which turns the setters
// below into no-ops for such handles.
EditBox* Find(EditBoxHandle box)
{
    if (box <= 0 || size_t(box) > Boxes().boxes.size())
        return nullptr;
    EditBox& found = Boxes().boxes[size_t(box) - 1];
    return found.used ? &found : nullptr;
}

// One line of text without control characters.
std::string OneLine(std::string_view big5Text)
{
    std::string out;
    for (size_t pos = 0; pos < big5Text.size();) {
        size_t len = big5::CharLen(big5Text, pos);
        uint8_t c = uint8_t(big5Text[pos]);
        // Text from the first line break on is dropped: "AB\nCD" gives "AB".
        if (c == '\r' || c == '\n')
            break;
        // The control-character test applies to single bytes; a two-byte character is kept whole.
        if (len == 2 || c >= 0x20)
            out.append(big5Text.substr(pos, len));
        pos += len;
    }
    return out;
}

// The start of the character that ends at `pos` (pos itself at 0).
size_t PreviousBoundary(std::string_view text, size_t pos)
{
    // Walks from the start because a Big5 trail byte can look like ASCII or a lead byte, so
    // stepping backwards is ambiguous. With a one-byte and then a two-byte character, pos 3 gives
    // 1.
    size_t prev = 0;
    for (size_t at = 0; at < pos; at += big5::CharLen(text, at))
        prev = at;
    return prev;
}

size_t CharCount(std::string_view text)
{
    size_t count = 0;
    for (size_t at = 0; at < text.size(); at += big5::CharLen(text, at))
        ++count;
    return count;
}

// The first `chars` characters of the text.
size_t CharsPrefix(std::string_view text, size_t chars)
{
    // The result is a length in bytes: 2 characters, one of one byte and one of two, give 3. A
    // text with fewer characters gives its full size.
    size_t at = 0;
    for (; chars > 0 && at < text.size(); --chars)
        at += big5::CharLen(text, at);
    return at;
}

// Both typing and SetEditBoxText come through here, so the byte cap and the character limit hold
// for either. What does not fit is cut from the end of the new text; the text already in the box
// stays.
void Insert(EditBox& box, std::string_view big5Text)
{
    std::string line = OneLine(big5Text);
    // The inner min keeps the unsigned subtraction from wrapping should the text ever exceed the
    // cap.
    size_t room = kEditBoxMaxBytes - std::min(kEditBoxMaxBytes, box.text.size());
    line.resize(big5::ClampToCharBoundary(line, room));
    if (box.maxChars > 0) {
        const size_t have = CharCount(box.text);
        // With a limit of 10 and 8 characters present, the first 2 of the line go in.
        line.resize(CharsPrefix(line, box.maxChars - std::min(box.maxChars, have)));
    }
    box.text.insert(box.caret, line);
    box.caret += line.size();
}

// Hiding or disabling a box leaves the focus on it, so the state is checked at each use; typing
// resumes once the box is shown and enabled again.
EditBox* FocusedTypingBox()
{
    EditBox* box = Find(Boxes().focus);
    return box && box->view.shown && box->view.enabled ? box : nullptr;
}

bool Contains(const EditBoxView& v, int32_t x, int32_t y)
{
    // Right and bottom edges are exclusive: x 10 and width 20 cover 10 to 29, so adjoining boxes
    // do not both claim a point.
    return x >= v.x && y >= v.y && x < v.x + v.width && y < v.y + v.height;
}

}  // namespace

EditBoxHandle CreateEditBox()
{
    // The lowest emptied slot is taken first, so a destroyed box's handle can come back for a new
    // box. When none is free, insert returns a fresh iterator, as growth may invalidate the old
    // one.
    auto free = std::find_if(Boxes().boxes.begin(), Boxes().boxes.end(), [](const EditBox& b) { return !b.used; });
    if (free == Boxes().boxes.end())
        free = Boxes().boxes.insert(free, EditBox{});
    *free = EditBox{};
    free->used = true;
    free->view.shown = true;
    free->view.enabled = true;
    return EditBoxHandle(free - Boxes().boxes.begin() + 1);
}

void DestroyEditBox(EditBoxHandle box)
{
    if (EditBox* found = Find(box)) {
        *found = EditBox{};
        // Otherwise the next box created in this slot would inherit the focus.
        if (Boxes().focus == box)
            Boxes().focus = 0;
    }
}

void SetEditBoxRect(EditBoxHandle box, int32_t x, int32_t y, int32_t width, int32_t height)
{
    if (EditBox* found = Find(box)) {
        found->view.x = x;
        found->view.y = y;
        found->view.width = width;
        found->view.height = height;
    }
}

void SetEditBoxColours(EditBoxHandle box, uint32_t textColour, uint32_t backgroundColour)
{
    if (EditBox* found = Find(box)) {
        found->view.textColour = textColour;
        found->view.backgroundColour = backgroundColour;
    }
}

void SetEditBoxFontHeight(EditBoxHandle box, int32_t height)
{
    if (EditBox* found = Find(box))
        found->view.fontHeight = height;
}

void ShowEditBox(EditBoxHandle box, bool show)
{
    if (EditBox* found = Find(box))
        found->view.shown = show;
}

void EnableEditBox(EditBoxHandle box, bool enable)
{
    if (EditBox* found = Find(box))
        found->view.enabled = enable;
}

// An unknown handle clears the focus. A hidden or disabled box may be focused, but takes no typing
// meanwhile.
void FocusEditBox(EditBoxHandle box) { Boxes().focus = Find(box) ? box : 0; }

EditBoxHandle FocusedEditBox() { return Boxes().focus; }

void SetEditBoxLimit(EditBoxHandle box, size_t maxChars)
{
    if (EditBox* found = Find(box)) {
        found->maxChars = maxChars;
        // A limit of 0 leaves the text alone. Otherwise surplus characters are cut at once, and a
        // caret beyond the new end is pulled back to it.
        if (maxChars > 0) {
            found->text.resize(CharsPrefix(found->text, maxChars));
            found->caret = std::min(found->caret, found->text.size());
        }
    }
}

void SetEditBoxText(EditBoxHandle box, std::string_view big5Text)
{
    if (EditBox* found = Find(box)) {
        // Emptied first, so that Insert counts the full room and leaves the caret after the new
        // text.
        found->text.clear();
        found->caret = 0;
        Insert(*found, big5Text);
    }
}

std::string GetEditBoxText(EditBoxHandle box)
{
    const EditBox* found = Find(box);
    return found ? found->text : std::string();
}

bool GetEditBoxView(EditBoxHandle box, EditBoxView& out)
{
    const EditBox* found = Find(box);
    if (!found)
        return false;
    // The stored view holds place, colours and flags; text, caret and focus must be filled in
    // after this copy, or it would overwrite them.
    out = found->view;
    out.text = found->text;
    out.caret = found->caret;
    out.focused = Boxes().focus == box;
    return true;
}

void SetEditBoxPainter(EditBoxPainter painter) { Boxes().painter = painter; }

namespace edit_box {

bool TakesTyping() { return FocusedTypingBox() != nullptr; }

bool TypeUtf8(std::string_view utf8)
{
    EditBox* box = FocusedTypingBox();
    if (!box)
        return false;
    // The result is true even if the limits let nothing in: the box still consumed the typing.
    Insert(*box, big5::FromUtf8(utf8));
    return true;
}

// True means the key belongs to the box, even when it changed nothing, such as Backspace at the
// start.
bool EditKey(int vk)
{
    EditBox* box = FocusedTypingBox();
    if (!box)
        return false;
    std::string& text = box->text;
    size_t& caret = box->caret;
    switch (vk) {
    case VK_BACK:
        if (caret > 0) {
            // Found before erasing, since the erase removes the whole character, one byte or two,
            // and the caret then moves to its start.
            size_t start = PreviousBoundary(text, caret);
            text.erase(start, caret - start);
            caret = start;
        }
        return true;
    case VK_DELETE: text.erase(caret, big5::CharLen(text, caret)); return true;
    case VK_LEFT: caret = PreviousBoundary(text, caret); return true;
    case VK_RIGHT: caret += big5::CharLen(text, caret); return true;
    case VK_HOME: caret = 0; return true;
    case VK_END: caret = text.size(); return true;
    default: return false;
    }
}

bool FocusAt(int32_t x, int32_t y)
{
    // Runs from the last slot down because Compose paints upwards, which puts the highest slot on
    // top. The i-- > 0 form also ends properly for an empty table, i being unsigned.
    for (size_t i = Boxes().boxes.size(); i-- > 0;) {
        EditBox& box = Boxes().boxes[i];
        if (box.used && box.view.shown && box.view.enabled && Contains(box.view, x, y)) {
            Boxes().focus = EditBoxHandle(i + 1);
            box.caret = box.text.size();
            return true;
        }
    }
    return false;
}

const uint16_t* Compose(const uint16_t* pixels, int32_t width, int32_t height, std::vector<uint16_t>& scratch)
{
    if (!Boxes().painter || !pixels || width <= 0 || height <= 0)
        return pixels;
    bool copied = false;
    for (size_t i = 0; i < Boxes().boxes.size(); ++i) {
        EditBoxView view;
        if (!GetEditBoxView(EditBoxHandle(i + 1), view) || !view.shown)
            continue;
        // The frame is copied once, at the first shown box, so frames without boxes cost no copy.
        // The rows must be contiguous, width pixels each.
        if (!copied) {
            scratch.assign(pixels, pixels + size_t(width) * size_t(height));
            copied = true;
        }
        Boxes().painter(scratch.data(), width, height, view);
    }
    // The result points into either the caller's pixels or scratch, so use it before scratch
    // changes.
    return copied ? scratch.data() : pixels;
}

}  // namespace edit_box
}  // namespace plat
