// The screen engine every screen is built on: a screen file (".menu", with an
// optional layout override ".mset") with its widgets, labels, pictures, two
// small rule scripts and text-entry boxes; widgets and labels are addressed by
// name; the mouse becomes widget activations; the screen draws itself.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/format.h"
#include "base/tag.h"
#include "engine/edit_box.h"
#include "engine/markup.h"
#include "engine/sound.h"
#include "engine/sprite.h"
#include "engine/surface.h"

class CMainDlg;
class ByteReader;

enum WidgetState : int32_t {
    kWidgetNormal = 0,
    kWidgetHover = 1,
    kWidgetPressed = 2,
    kWidgetDisabled = 3,
};

enum WidgetKind : int32_t {
    kWidgetPush = 0,
    kWidgetToggle = 1,
    kWidgetHorizontalBar = 2,
    kWidgetVerticalBar = 3,
    kWidgetEdit = 4,
};

struct MenuWidget {
    Tag name = 0;
    uint32_t baseSprite = 0;  // its covered pixels are the hit shape; never drawn
    // States 0..3; a toggle: off, hover overlay, on; a scroll bar: its thumb.
    std::array<uint32_t, 4> stateSprites{};
    uint32_t hoverEffect = 0;
    uint32_t clickEffect = 0;
    uint32_t editTextColour = 0;        // COLORREF of a text-entry box's text
    uint32_t editBackgroundColour = 0;  // COLORREF of its background
    std::array<uint32_t, 2> unusedA{};  // read from the file, not used
    int32_t x = 0;
    int32_t y = 0;
    std::array<uint32_t, 2> unusedB{};  // read from the file, not used
    int32_t state = kWidgetNormal;
    int32_t kind = kWidgetPush;
    int32_t value = 0;  // toggle 0/1; scroll bar 0..range - 1
    int32_t range = 0;  // scroll bar: number of positions
    std::string tip;    // a format for CMenuScreen::FormatTip
};

struct MenuLabel {
    uint32_t id = 0;  // 0: initial script, 1: rule script; ids up to 15 are never drawn
    uint32_t anchorSprite = 0;
    int32_t visible = 1;
    std::string text;         // as in the file: the format of CMenuScreen::FormatLabel
    CMarkupText textObject;   // bound to the font table for ids above 15
};

inline constexpr uint32_t kLastHiddenLabelId = 15;

struct MenuRuleEntry {
    Tag kind = 0;        // "按鈕", "捲軸" or "文字"
    uint32_t target = 0;  // a widget name, or for "文字" a label id
    int32_t value = 0;
};

struct MenuRule {
    Tag word = 0;     // "判斷" for a parsed block, 0 for one whose trigger names no widget
    Tag trigger = 0;  // the widget whose activation applies the entries
    std::vector<MenuRuleEntry> entries;

    uint32_t ByteSize() const { return uint32_t(entries.size() * 12); }
};

// Skips blanks (space, tab, CR, LF) and "//" comments of a screen script,
// from pos up to length.
void SkipScriptBlanks(std::string_view text, size_t& pos, size_t length);

inline constexpr size_t kMaxEditBoxes = 256;

class CMenuScreen {
public:
    CMenuScreen();
    virtual ~CMenuScreen();
    CMenuScreen(const CMenuScreen&) = delete;
    CMenuScreen& operator=(const CMenuScreen&) = delete;

    // --- the screen file (menu_screen.cpp) -------------------------------------------
    void Init(CMainDlg* parent, CSurface* surface, CSoundManager* sound, EffectTable* effects,
              FontTable* fonts);
    // 1 loaded; 0 when neither the file nor its override opens, or one that
    // opens is damaged (the screen is then empty).
    int32_t LoadMenuFile(std::string_view path);
    void Unload();

    MenuWidget* FindWidget(Tag name);
    MenuLabel* FindLabel(uint32_t id);
    Sprite* FindImage(uint32_t spriteId);
    Rect GetWidgetRect(Tag name);
    int32_t GetWidgetValue(Tag name);
    void SetWidgetValue(Tag name, int32_t value);
    int32_t GetWidgetRange(Tag name);
    void SetWidgetRange(Tag name, int32_t range);
    void SetWidgetState(Tag name, int32_t state);

    void ShowLabel(uint32_t id, int32_t visible);
    void AddLabel(uint32_t id);
    // The label's stored text is the format; the result goes to its text object.
    void FormatLabel(uint32_t id, std::span<const FormatArg> args);
    template <class... Args>
    void FormatLabel(uint32_t id, const Args&... args)
    {
        const FormatArg list[] = {FormatArg(args)..., FormatArg(0)};
        FormatLabel(id, std::span<const FormatArg>(list, sizeof...(Args)));
    }
    void SetLabelText(uint32_t id, std::string_view text);

    void PlayEffect(uint32_t effectId);
    int32_t IsEffectPlaying(uint32_t effectId);

    // --- input (menu_input.cpp) ------------------------------------------------------
    Tag Poll();
    Tag WidgetAt(int32_t x, int32_t y);
    int32_t IsPointOnWidget(Tag name, int32_t x, int32_t y);
    int32_t HitTestSprite(const Sprite* sprite, int32_t widgetX, int32_t widgetY, int32_t x, int32_t y);
    void PressWidget(Tag name, int32_t value);
    int32_t GetThumbOffset(Tag name);
    void ScrollValueFromPoint(MenuWidget& widget, int32_t coordinate);
    // The widget's tip text is the format; the result shows at once at the mouse.
    void FormatTip(Tag name, std::span<const FormatArg> args);
    template <class... Args>
    void FormatTip(Tag name, const Args&... args)
    {
        const FormatArg list[] = {FormatArg(args)..., FormatArg(0)};
        FormatTip(name, std::span<const FormatArg>(list, sizeof...(Args)));
    }
    void SetTipVisible(uint32_t flag) { m_tipShown = flag; }

    // --- drawing (menu_draw.cpp) -----------------------------------------------------
    void Draw(const SurfaceInfo& dst);
    void DrawBackground(const SurfaceInfo& dst);
    void DrawWidgets(const SurfaceInfo& dst);
    void DrawLabels(const SurfaceInfo& dst);

    // --- rule scripts (menu_rules.cpp) -----------------------------------------------
    void ParseInitScript(std::string_view text);
    void ParseRuleScript(std::string_view text);
    void ApplyRuleEntries(const MenuRule& rule);
    void ApplyRules(Tag name);
    void FreeRules();
    // The next entry text from pos (blanks and comments skipped first); pos moves past it.
    std::string ReadScriptToken(std::string_view text, size_t& pos);
    void ParseRuleBlock(MenuRule& rule, std::string_view text, size_t& pos);
    static void ParseRuleEntries(MenuRule& rule, std::string_view entryText);

    // --- text-entry boxes (menu_edit.cpp) --------------------------------------------
    void CreateEditBox(Tag name);
    CMenuEditBox* FindEditBox(Tag name);
    void SetOrigin(int32_t x, int32_t y);
    void SetActive(int32_t flag);

    // The most recently loaded active screen with an enabled widget of that name
    // (the screen a player sees it on); null when none. Test harnesses find widgets by it.
    static CMenuScreen* FindScreenWithWidget(Tag name);
    // The active screens with an enabled widget, most recently loaded first.
    // Test harnesses play a person through them.
    static std::vector<CMenuScreen*> ScreensWithEnabledWidgets();

    Tag m_pressedWidget = 0;
    uint32_t m_hoverTick = 0;
    int32_t m_bActive = 1;
    int32_t m_bOverWidget = 0;
    MenuRule m_initEntries;
    std::vector<MenuRule> m_rules;
    uint32_t m_pressTick = 0;
    int32_t m_buttons = 0;  // 0 none, 1 left, 2 right
    int32_t m_pressButtons = 0;
    Tag m_draggedWidget = 0;
    std::array<CMenuEditBox, kMaxEditBoxes> m_editBoxes;
    std::vector<MenuWidget> m_widgets;
    std::vector<MenuLabel> m_labels;
    uint32_t m_headerWord = 0;
    uint32_t m_backgroundId = 0;
    int32_t m_originX = 0;
    int32_t m_originY = 0;
    CSurface* m_pSurface = nullptr;
    CMainDlg* m_pParent = nullptr;
    CMarkupText m_tipText;
    uint32_t m_tipShown = 0;
    FontTable* m_pFonts = nullptr;
    CSoundManager* m_pSound = nullptr;
    EffectTable* m_pEffects = nullptr;
    CImageSet m_sprites;

private:
    bool ReadScreenFile(std::string_view path, std::string_view overridePath);
    void CreateEditBoxes();
    void ApplyScripts();
    // The mouse on a push button or toggle makes it the hovered widget; off it, state 0.
    bool HoverStep(MenuWidget& widget, int32_t x, int32_t y, Tag& hovered);
    void PushButtonStep(MenuWidget& widget, int32_t x, int32_t y, Tag& hovered, Tag& fired);
    void ToggleStep(MenuWidget& widget, int32_t x, int32_t y, Tag& hovered, Tag& fired);
    void ScrollBarStep(MenuWidget& widget, int32_t x, int32_t y, Tag& fired);
    void UpdateTip(Tag hovered);
    static bool IsMouseButtonDown();
    // Waits, taking no messages, until neither mouse button is down.
    static void WaitForButtonsUp();

    uint64_t m_loadSerial = 0;  // orders loads for FindScreenWithWidget
};

// Sets a screen up on the program's back buffer, sound manager, effect table
// and fonts, loads its file and puts its origin at (0, 0).
void OpenProgramScreen(CMenuScreen& screen, CMainDlg* parent, std::string_view path);
