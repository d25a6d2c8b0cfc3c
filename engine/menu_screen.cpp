// The screen object: loading a screen file and its layout override, lookups
// by name, widget values and states, labels and the widgets' sounds.
#include "engine/menu_screen.h"

#include <algorithm>

#include "base/big5.h"
#include "base/bytes.h"
#include "engine/font.h"
#include "engine/frame.h"
#include "engine/options.h"
#include "platform/platform.h"

namespace {

// Every screen object alive, for FindScreenWithWidget.
std::vector<CMenuScreen*>& LiveScreens()
{
    // Built on first use, so a global screen in another source file can register before this
    // file's globals are set up. It is also destroyed after such a screen, whose destructor still
    // needs it.
    static std::vector<CMenuScreen*> screens;
    return screens;
}

// Source of m_loadSerial. The first load gets 1, so 0 stays free to mean not loaded, and a larger
// serial means a later load.
uint64_t g_loadCounter = 0;

// Smallest size of one record in the file, used by ReadCount to reject impossible counts. These
// must be kept in step with the fields ReadWidget and ReadLabel read; too large a number would
// refuse good files.
constexpr size_t kWidgetRecordBytes = 84;  // without the tip text
constexpr size_t kLabelRecordBytes = 16;   // without the text

// What one screen file or override holds up to its labels.
struct MenuLayout {
    int32_t originX = 0;
    int32_t originY = 0;
    uint32_t backgroundId = 0;
    uint32_t headerWord = 0;
    std::vector<MenuWidget> widgets;
    std::vector<MenuLabel> labels;
};

// The order of the reads is the file layout. The unused words are read too, since skipping them
// would shift every later field.
MenuWidget ReadWidget(ByteReader& in)
{
    MenuWidget w;
    w.name = in.U32();
    w.baseSprite = in.U32();
    for (uint32_t& id : w.stateSprites)
        id = in.U32();
    w.hoverEffect = in.U32();
    w.clickEffect = in.U32();
    w.editTextColour = in.U32();
    w.editBackgroundColour = in.U32();
    for (uint32_t& word : w.unusedA)
        word = in.U32();
    w.x = in.I32();
    w.y = in.I32();
    for (uint32_t& word : w.unusedB)
        word = in.U32();
    w.state = in.I32();
    w.kind = in.I32();
    w.value = in.I32();
    w.range = in.I32();
    w.tip = in.LenString();
    return w;
}

MenuLabel ReadLabel(ByteReader& in)
{
    MenuLabel label;
    label.id = in.U32();
    label.anchorSprite = in.U32();
    label.visible = in.I32();
    label.text = in.LenString();
    return label;
}

// A count of records of at least recordBytes each; more than the rest of the
// file can hold fails the reader.
uint32_t ReadCount(ByteReader& in, size_t recordBytes)
{
    uint32_t count = in.U32();
    // Dividing avoids the overflow that count x recordBytes could have. With 200 bytes left and 84
    // per record at most 2 fit, so a count of 3 fails before ReadRecords allocates anything.
    if (in.Ok() && count > in.Remaining() / recordBytes)
        in.Fail();
    return in.Ok() ? count : 0;
}

template <class Record, class ReadOne>
std::vector<Record> ReadRecords(ByteReader& in, size_t recordBytes, ReadOne readOne)
{
    std::vector<Record> records(ReadCount(in, recordBytes));
    for (Record& record : records) {
        // After a failure the remaining records keep their defaults; ReadLayout then returns false
        // and its callers drop the whole layout.
        if (in.Failed())
            break;
        record = readOne(in);
    }
    return records;
}

// Header, widgets and labels; false when the data is short or inconsistent.
bool ReadLayout(ByteReader& in, MenuLayout& out)
{
    out.originX = in.I32();
    out.originY = in.I32();
    out.backgroundId = in.U32();
    out.headerWord = in.U32();
    out.widgets = ReadRecords<MenuWidget>(in, kWidgetRecordBytes, ReadWidget);
    out.labels = ReadRecords<MenuLabel>(in, kLabelRecordBytes, ReadLabel);
    // On success the reader stands just behind the labels, where ReadScreenFile goes on to read
    // the pictures.
    return in.Ok();
}

// The override of a screen file: the path lower-cased, ".menu" turned into ".mset".
std::string OverridePath(std::string_view path)
{
    std::string lower = big5::LowerAscii(path);
    const std::string_view from = ".menu", to = ".mset";
    // Replaces each ".menu" in the path, not just the ending, and resumes behind the new text.
    // "Data/Main.MENU" becomes "data/main.mset".
    for (size_t pos = lower.find(from); pos != std::string::npos; pos = lower.find(from, pos + to.size()))
        lower.replace(pos, from.size(), to);
    return lower;
}

}  // namespace

CMenuScreen::CMenuScreen()
{
    // The list holds this address, so a screen must not be relocated in memory while it is alive.
    LiveScreens().push_back(this);
}

CMenuScreen::~CMenuScreen()
{
    auto& screens = LiveScreens();
    screens.erase(std::remove(screens.begin(), screens.end(), this), screens.end());
}

// Stores the pointers without taking ownership and resets the input state. Widgets, labels and
// pictures are not touched; Unload clears those.
void CMenuScreen::Init(CMainDlg* parent, CSurface* surface, CSoundManager* sound, EffectTable* effects,
                       FontTable* fonts)
{
    m_pParent = parent;
    m_pSurface = surface;
    m_pSound = sound;
    m_pEffects = effects;
    m_pFonts = fonts;
    m_originX = m_originY = 0;
    m_backgroundId = 0;
    m_headerWord = 0;
    m_tipShown = 0;
    m_draggedWidget = 0;
    m_buttons = 0;
    m_pressedWidget = 0;
    m_bOverWidget = 0;
    m_tipText.Init(fonts);
    for (CMenuEditBox& box : m_editBoxes) {
        box.DestroyWindow();  // no box of an earlier load stays on screen
        box.m_name = 0;
    }
    FreeRules();
    m_initEntries = MenuRule{};
    // Set before any file is read, so a screen whose load fails is active but empty.
    m_bActive = 1;
}

// Needs an earlier Init, whose pointers it passes on again. Edit boxes come after the file because
// their rectangles need widgets and pictures, and scripts come last because their entries look up
// widgets and labels by name. On failure it returns 0 and the serial stays 0.
int32_t CMenuScreen::LoadMenuFile(std::string_view path)
{
    Unload();
    Init(m_pParent, m_pSurface, m_pSound, m_pEffects, m_pFonts);
    if (!ReadScreenFile(path, OverridePath(path)))
        return 0;
    m_loadSerial = ++g_loadCounter;
    CreateEditBoxes();
    ApplyScripts();
    // A button still held from before the load must not act on the new widgets in the first poll.
    WaitForButtonsUp();
    return 1;
}

bool CMenuScreen::IsMouseButtonDown()
{
    return (plat::GetAsyncKeyState(plat::VK_LBUTTON) & 0x8000) || (plat::GetAsyncKeyState(plat::VK_RBUTTON) & 0x8000);
}

// Blocks the calling thread and pumps no messages, unlike the wait at the end of Unload.
void CMenuScreen::WaitForButtonsUp()
{
    while (IsMouseButtonDown())
        plat::Sleep(1);
}

// Widgets and labels come from the override when it opens, the pictures from
// the screen file. Nothing is kept unless every file that opens reads whole.
bool CMenuScreen::ReadScreenFile(std::string_view path, std::string_view overridePath)
{
    std::vector<uint8_t> overrideBytes, screenBytes;
    const bool hasOverride = plat::ReadFile(overridePath, overrideBytes);
    const bool hasScreen = plat::ReadFile(path, screenBytes);
    if (!hasOverride && !hasScreen)
        return false;

    MenuLayout layout;
    CImageSet sprites;
    if (hasOverride) {
        ByteReader in(overrideBytes);
        if (!ReadLayout(in, layout))
            return false;
    }
    if (hasScreen) {
        ByteReader in(screenBytes);
        MenuLayout own;
        // The screen file's own layout is read even when the override replaces it, because the
        // pictures follow it in the data.
        if (!ReadLayout(in, own) || !CSurface::ReadImageSet(in, sprites))
            return false;
        if (!hasOverride)
            layout = std::move(own);
    }

    // From here on nothing can be rejected, so the members change only after all the reading has
    // succeeded.
    m_originX = layout.originX;
    m_originY = layout.originY;
    m_backgroundId = layout.backgroundId;
    m_headerWord = layout.headerWord;
    m_widgets = std::move(layout.widgets);
    m_labels = std::move(layout.labels);
    m_sprites = std::move(sprites);
    for (MenuLabel& label : m_labels) {
        // Labels up to this id are not drawn, so their text stays raw; the scripts are read from
        // label.text.
        if (label.id > kLastHiddenLabelId) {
            label.textObject.Init(m_pFonts);
            label.textObject.SetText(label.text);
        }
    }
    return true;
}

void CMenuScreen::ApplyScripts()
{
    if (MenuLabel* init = FindLabel(0)) {
        ParseInitScript(init->text);
        ApplyRuleEntries(m_initEntries);
    }
    if (MenuLabel* rules = FindLabel(1)) {
        ParseRuleScript(rules->text);
        // ParseRuleScript leaves m_initEntries alone, so with both scripts present the initial
        // entries are applied twice. State and visibility entries just repeat, but an R entry is
        // relative: +2 on a bar at 0 with range 10 gives 2, then 4.
        ApplyRuleEntries(m_initEntries);
    }
}

void CMenuScreen::Unload()
{
    m_initEntries = MenuRule{};
    FreeRules();
    for (CMenuEditBox& box : m_editBoxes) {
        if (box.m_name != 0) {
            box.DestroyWindow();
            box.m_name = 0;
        }
    }
    m_tipText.Clear();
    for (MenuLabel& label : m_labels)
        label.textObject.Clear();
    m_labels.clear();
    CSurface::FreeImageSet(m_sprites);
    m_widgets.clear();
    m_loadSerial = 0;
    // Waits for release while still handling messages. The lists are already empty, so whatever
    // the pump runs finds no widgets or labels here.
    while (IsMouseButtonDown()) {
        PumpFrameMessage(m_pParent);
        plat::Sleep(1);
    }
}

// Returns the first match, or null. The pointer goes into m_widgets and is dead after the next
// Unload or load.
MenuWidget* CMenuScreen::FindWidget(Tag name)
{
    auto found = std::find_if(m_widgets.begin(), m_widgets.end(), [name](const MenuWidget& w) { return w.name == name; });
    return found == m_widgets.end() ? nullptr : &*found;
}

MenuLabel* CMenuScreen::FindLabel(uint32_t id)
{
    auto found = std::find_if(m_labels.begin(), m_labels.end(), [id](const MenuLabel& l) { return l.id == id; });
    return found == m_labels.end() ? nullptr : &*found;
}

Sprite* CMenuScreen::FindImage(uint32_t spriteId) { return CSurface::FindSprite(m_sprites, spriteId); }

// Screen rectangle of the base sprite, right and bottom exclusive: origin 100, x 20, offset 5 and
// width 50 give 125 to 175. An unknown widget or a missing base sprite gives an empty rectangle.
Rect CMenuScreen::GetWidgetRect(Tag name)
{
    const MenuWidget* widget = FindWidget(name);
    const Sprite* base = widget ? FindImage(widget->baseSprite) : nullptr;
    if (!base)
        return Rect{};
    const int32_t left = m_originX + widget->x + base->offsetX;
    const int32_t top = m_originY + widget->y + base->offsetY;
    return Rect{left, top, left + int32_t(base->width), top + int32_t(base->height)};
}

// An unknown name gives 0, which cannot be told from a real value of 0.
int32_t CMenuScreen::GetWidgetValue(Tag name)
{
    const MenuWidget* widget = FindWidget(name);
    return widget ? widget->value : 0;
}

void CMenuScreen::SetWidgetValue(Tag name, int32_t value)
{
    MenuWidget* widget = FindWidget(name);
    if (!widget || widget->kind == kWidgetToggle)
        return;
    // With range 5, a value of 9 becomes 4 and -1 becomes 0. A range of 0 or less is handled
    // first, because std::clamp needs its upper bound not to lie below the lower one.
    widget->value = widget->range <= 0 ? 0 : std::clamp(value, 0, widget->range - 1);
}

int32_t CMenuScreen::GetWidgetRange(Tag name)
{
    const MenuWidget* widget = FindWidget(name);
    return widget ? widget->range : 0;
}

void CMenuScreen::SetWidgetRange(Tag name, int32_t range)
{
    // The value is not adjusted to the new range; a SetWidgetValue call afterwards brings it
    // inside.
    if (MenuWidget* widget = FindWidget(name))
        widget->range = range;
}

void CMenuScreen::SetWidgetState(Tag name, int32_t state)
{
    MenuWidget* widget = FindWidget(name);
    if (!widget)
        return;
    widget->state = state;
    if (widget->kind != kWidgetEdit)
        return;
    // An edit widget also has a window of its own, which has to be shown or hidden along with the
    // state.
    if (CMenuEditBox* box = FindEditBox(name)) {
        box->ShowWindow(state < kWidgetDisabled);
        box->EnableWindow(state < kWidgetDisabled);
    }
}

void CMenuScreen::ShowLabel(uint32_t id, int32_t visible)
{
    if (MenuLabel* label = FindLabel(id))
        label->visible = visible;
}

void CMenuScreen::AddLabel(uint32_t id)
{
    // Growing m_labels can move its elements, so pointers from an earlier FindLabel must not be
    // used after this. An id already present is not replaced, and FindLabel keeps returning the
    // first.
    MenuLabel& label = m_labels.emplace_back();
    label.id = id;
    if (id > kLastHiddenLabelId)
        label.textObject.Init(m_pFonts);
}

void CMenuScreen::FormatLabel(uint32_t id, std::span<const FormatArg> args)
{
    if (MenuLabel* label = FindLabel(id))
        label->textObject.SetText(SafeFormat(label->text, args));
}

void CMenuScreen::SetLabelText(uint32_t id, std::string_view text)
{
    if (MenuLabel* label = FindLabel(id))
        label->textObject.SetText(text);
}

void CMenuScreen::PlayEffect(uint32_t effectId)
{
    // Id 0 stands for no sound.
    if (effectId == 0 || !m_pSound || !m_pEffects)
        return;
    // Plays every row with this id, whereas IsEffectPlaying answers from the first such row alone.
    for (EffectEntry& row : *m_pEffects) {
        if (row.id == effectId)
            m_pSound->Play(&row.sound, DeviceVolume(g_settings.effectVolume), false);
    }
}

int32_t CMenuScreen::IsEffectPlaying(uint32_t effectId)
{
    if (!m_pSound || !m_pEffects)
        return 0;
    for (const EffectEntry& row : *m_pEffects) {
        if (row.id == effectId)
            return m_pSound->IsPlaying(&row.sound) ? 1 : 0;
    }
    return 0;
}

CMenuScreen* CMenuScreen::FindScreenWithWidget(Tag name)
{
    CMenuScreen* best = nullptr;
    for (CMenuScreen* screen : LiveScreens()) {
        const MenuWidget* widget = screen->m_bActive ? screen->FindWidget(name) : nullptr;
        // When several active screens have the widget enabled, the one loaded last wins.
        if (widget && widget->state < kWidgetDisabled && (!best || screen->m_loadSerial > best->m_loadSerial))
            best = screen;
    }
    return best;
}

std::vector<CMenuScreen*> CMenuScreen::ScreensWithEnabledWidgets()
{
    std::vector<CMenuScreen*> found;
    for (CMenuScreen* screen : LiveScreens())
        if (screen->m_bActive && std::any_of(screen->m_widgets.begin(), screen->m_widgets.end(),
                                             [](const MenuWidget& w) { return w.state < kWidgetDisabled; }))
            found.push_back(screen);
    // Most recently loaded screen first, the same preference FindScreenWithWidget follows.
    std::sort(found.begin(), found.end(),
              [](const CMenuScreen* a, const CMenuScreen* b) { return a->m_loadSerial > b->m_loadSerial; });
    return found;
}

void OpenProgramScreen(CMenuScreen& screen, CMainDlg* parent, std::string_view path)
{
    // Init must come first, because LoadMenuFile reuses the pointers it stores.
    screen.Init(parent, &g_surface, &g_sound, &g_effects, &g_fonts);
    screen.LoadMenuFile(path);
    // Comes after the load to replace the origin read from the file, and moves the edit boxes just
    // created to match.
    screen.SetOrigin(0, 0);
}
