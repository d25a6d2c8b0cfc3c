/*
 * Draws and writes the intro, the title screen, the system menu and the credits, along with the
 * intro's sounds. Pictures are painted on canvases and turned into sprites with a tag and a place;
 * menu widgets refer to sprites by tag, animation steps by index, so a picture and whatever names
 * it have to change together. WriteSampleFrontEnd loads the font first and hands it to the four
 * writers, which all run even when an earlier one failed; the result is true if everything
 * succeeded.
 */
#include "content/sample_front_end.h"

#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "base/big5.h"
#include "content/animation_writer.h"
#include "content/menu_writer.h"
#include "content/raster.h"
#include "content/raster_paint.h"
#include "content/sample_files.h"
#include "content/sample_sound.h"
#include "content/sample_widgets.h"
#include "content/script_writer.h"
#include "content/wave_writer.h"

namespace content {

namespace {

constexpr int32_t kScreenWidth = 800;
constexpr int32_t kScreenHeight = 600;

// --- colours ----------------------------------------------------------------------------

constexpr uint16_t kNight = RGBTo565(16, 22, 56);
constexpr uint16_t kDusk = RGBTo565(214, 124, 72);
constexpr uint16_t kFarHills = RGBTo565(74, 62, 104);
constexpr uint16_t kNearHills = RGBTo565(44, 38, 70);
constexpr uint16_t kPlainTop = RGBTo565(44, 56, 38);
constexpr uint16_t kPlainBottom = RGBTo565(18, 24, 16);
constexpr uint16_t kGold = RGBTo565(236, 196, 96);
constexpr uint16_t kDarkBrown = RGBTo565(70, 36, 14);
constexpr uint16_t kWood = RGBTo565(112, 66, 30);
constexpr uint16_t kWoodDark = RGBTo565(78, 44, 20);
constexpr uint16_t kIron = RGBTo565(62, 62, 68);
constexpr uint16_t kParchment = RGBTo565(234, 214, 166);
constexpr uint16_t kParchmentEdge = RGBTo565(196, 164, 112);
constexpr uint16_t kLacquer = RGBTo565(150, 32, 26);
constexpr uint16_t kCream = RGBTo565(246, 236, 206);
constexpr uint16_t kInk = RGBTo565(60, 34, 14);
constexpr uint16_t kBlack = RGBTo565(0, 0, 0);
constexpr uint16_t kWhite = RGBTo565(255, 255, 255);
constexpr uint16_t kCity = RGBTo565(30, 26, 34);

// --- shared pieces ----------------------------------------------------------------------

bool WritePictures(const std::filesystem::path& root, std::string_view path, const std::vector<Sprite>& sprites)
{
    return WriteSampleFile(root, path, PictureCollectionBytes(sprites));
}

// Appends one action with one sequence over the given steps (sprite, further
// ticks held), played `repeat` times (kRepeatForever loops).
void AddAction(Animation& animation, Tag action, const std::vector<std::pair<uint16_t, uint16_t>>& steps,
               uint16_t repeat)
{
    // Actions and sequences grow together, so one number serves as the new action's index and as
    // the first and last index of its sequence.
    const uint16_t number = uint16_t(animation.actions.size());
    const uint16_t first = uint16_t(animation.stepSprites.size());
    for (const auto& [sprite, hold] : steps) {
        animation.stepSprites.push_back(sprite);
        animation.stepHolds.push_back(hold);
    }
    animation.actions.push_back({action, number, number});
    animation.sequences.push_back({repeat, 0, first, uint16_t(first + steps.size())});
    // Replaces the single direction on each call so that its range takes in the action just added.
    // The end is exclusive, as it is for the steps above.
    animation.directions.assign(1, {0, 0, uint16_t(animation.actions.size())});
}

void AddFrame(Animation& animation, Sprite sprite, int32_t offsetX, int32_t offsetY)
{
    // Sprites and offsets are parallel arrays and must grow together. An offset of minus half the
    // size centres the picture on the animation's place.
    animation.sprites.push_back(std::move(sprite));
    animation.offsets.push_back({offsetX, offsetY});
}

// --- the title screen -------------------------------------------------------------------

struct TitleButton {
    Tag name;
    std::string_view caption;
};

// The position in this table sets a button's row on the panel and the number in its picture ids,
// so a new order moves the captions, pictures and widgets together.
constexpr TitleButton kTitleButtons[] = {
    {"劇情"_tag, "劇情模式"}, {"自由"_tag, "自由模式"}, {"多人"_tag, "多人連線"},
    {"選項"_tag, "系統選項"}, {"進度"_tag, "讀取進度"}, {"結束"_tag, "結束遊戲"},
};

// The scroll panel behind the buttons, and the roller that unrolls it.
constexpr int32_t kPanelX = 270;
// The panel is centred across the screen, (800 - 260) / 2 = 270, and ends at row 560.
constexpr int32_t kPanelY = 230;
constexpr int32_t kPanelWidth = 260;
constexpr int32_t kPanelHeight = 330;
constexpr int32_t kRollerWidth = 24;
// The roller is 20 pixels taller than the panel and is placed 10 above it, so it sticks out
// equally at both ends.
constexpr int32_t kRollerHeight = kPanelHeight + 20;

Canvas TitleBackground()
{
    Canvas c(kScreenWidth, kScreenHeight);
    // Painted from back to front. The sky stops at row 400, but the far ridge never lies below row
    // 354 and its hills reach down to 460, so no gap shows behind the near hills. The plain starts
    // at 440 and covers the feet of both ranges.
    VerticalGradient(c, 0, 0, kScreenWidth, 400, kNight, kDusk);
    FillBelow(c, [](int32_t x) { return 300 + int32_t(34 * std::sin(x / 83.0) + 20 * std::sin(x / 31.0)); }, 460,
                kFarHills);
    FillBelow(c, [](int32_t x) { return 370 + int32_t(28 * std::sin(x / 57.0 + 1.0) + 12 * std::sin(x / 19.0)); },
                460, kNearHills);
    VerticalGradient(c, 0, 440, kScreenWidth, kScreenHeight, kPlainTop, kPlainBottom);
    return c;
}

Canvas DoorFrame(int32_t panelWidth)
{
    Canvas c(kScreenWidth, kScreenHeight);
    for (int32_t side = 0; side < 2; ++side) {
        // The right leaf is measured from the screen's right edge, so a smaller width opens both
        // leaves evenly: 400 closes the doorway, 260 leaves a gap of 280 pixels and 110 a gap of
        // 580.
        const int32_t left = side == 0 ? 0 : kScreenWidth - panelWidth;
        const int32_t right = left + panelWidth;
        c.Rect(left, 0, right, kScreenHeight, kWood);
        for (int32_t x = left + 40; x < right; x += 50)
            c.Rect(x, 0, x + 3, kScreenHeight, kWoodDark);
        for (int32_t band : {110, 470}) {
            c.Rect(left, band, right, band + 24, kIron);
            for (int32_t x = left + 20; x < right - 10; x += 60)
                c.Ellipse({double(x), double(band + 12)}, 6, 6, kGold);
        }
        // The gold strip runs along the leaf's inner edge, which is its right side on the left
        // leaf and its left side on the right one. It comes last so that it covers planks and
        // bands.
        const int32_t edge = side == 0 ? right - 8 : left;
        c.Rect(edge, 0, edge + 8, kScreenHeight, kGold);
    }
    return c;
}

Canvas Announcement(const UnifontGlyphs& font, std::string_view text)
{
    Canvas c(480, 110);
    c.Rect(0, 0, 480, 110, kLacquer);
    Frame(c, 0, 0, 480, 110, 5, kGold);
    Frame(c, 9, 9, 471, 101, 2, kGold);
    OutlinedText(c, font, 240, 23, text, 64, RGBTo565(255, 226, 140), kDarkBrown);
    return c;
}

Canvas TitleLogo(const UnifontGlyphs& font)
{
    Canvas c(560, 130);
    OutlinedText(c, font, 280, 8, "ZOV", 96, kGold, RGBTo565(90, 30, 10));
    CentredText(c, font, 280, 108, "城池與棋盤", 16, kParchment);
    return c;
}

Canvas ScrollPanel(const UnifontGlyphs& font)
{
    Canvas c(kPanelWidth, kPanelHeight);
    c.Rect(0, 0, kPanelWidth, kPanelHeight, kParchmentEdge);
    c.Rect(8, 8, kPanelWidth - 8, kPanelHeight - 8, kParchment);
    Frame(c, 0, 0, kPanelWidth, kPanelHeight, 3, RGBTo565(120, 80, 40));
    // Paints the button faces into the panel itself. Their places are screen places less the
    // panel's origin, so they land exactly under the push buttons that WriteTitleScreen adds,
    // wherever the panel is moved.
    for (int32_t i = 0; i < int32_t(std::size(kTitleButtons)); ++i)
        c.Paste(ButtonFace(font, kTitleButtonWidth, kTitleButtonHeight, kTitleButtons[i].caption, 32, 0),
                kTitleButtonX - kPanelX, kTitleButtonY - kPanelY + i * kTitleButtonStep);
    return c;
}

// A wooden roller; the grain moves with the frame so that it seems to turn.
Canvas Roller(int32_t frame)
{
    Canvas c(kRollerWidth, kRollerHeight);
    for (int32_t x = 0; x < kRollerWidth; ++x) {
        // Half a sine wave across the width makes the roller look round: the mix weight, out of
        // 32, is 2 in the outermost column and 31 in the middle.
        const double shade = std::sin(3.14159 * (x + 0.5) / kRollerWidth);
        c.Rect(x, 8, x + 1, kRollerHeight - 8, Mix(kWoodDark, RGBTo565(176, 118, 62), int32_t(32 * shade)));
    }
    // Grain lines are 18 pixels apart and move 6 per frame, so the three frames WriteTitleScreen
    // draws make up one full period and the turning repeats without a jump.
    for (int32_t y = 14 + frame * 6; y < kRollerHeight - 10; y += 18)
        c.Rect(3, y, kRollerWidth - 3, y + 2, kWoodDark, 20);
    c.Rect(2, 0, kRollerWidth - 2, 10, kGold);
    c.Rect(2, kRollerHeight - 10, kRollerWidth - 2, kRollerHeight, kGold);
    return c;
}

bool WriteTitleScreen(const std::filesystem::path& root, const UnifontGlyphs& font)
{
    MenuFileData menu;
    menu.backgroundId = "主圖"_tag;
    const Canvas background = TitleBackground();
    const Canvas panel = ScrollPanel(font);
    // The scenery is needed twice: bare, and with the finished panel pasted in as the picture that
    // backgroundId names.
    Canvas menuPicture = background;
    menuPicture.Paste(panel, kPanelX, kPanelY);

    std::vector<Sprite>& sprites = menu.sprites;
    sprites.push_back(background.ToSprite("背景"_tag));
    sprites.push_back(menuPicture.ToSprite("主圖"_tag));
    // Door widths run from closed to nearly open, in step with the ids below. The canvases are as
    // large as the screen, so their sprites need no place of their own.
    const int32_t doorWidths[] = {400, 260, 110};
    const Tag doorIds[] = {"門01"_tag, "門02"_tag, "門03"_tag};
    for (size_t k = 0; k < 3; ++k)
        sprites.push_back(DoorFrame(doorWidths[k]).ToSprite(doorIds[k]));
    const std::string_view announcements[] = {"天下大亂", "群雄並起", "英雄輩出", "逐鹿四方"};
    const Tag announcementIds[] = {"報00"_tag, "報01"_tag, "報02"_tag, "報03"_tag};
    // At 480 x 110 pixels, the place 160, 245 is the exact middle of the 800 x 600 screen.
    for (size_t k = 0; k < 4; ++k)
        sprites.push_back(Announcement(font, announcements[k]).ToSprite(announcementIds[k], 160, 245));
    sprites.push_back(TitleLogo(font).ToSprite("logo"_tag, 120, 40));
    sprites.push_back(panel.ToSprite("全部"_tag, kPanelX, kPanelY));
    const Tag rollerIds[] = {"捲00"_tag, "捲01"_tag, "捲02"_tag};
    for (int32_t k = 0; k < 3; ++k)
        sprites.push_back(Roller(k).ToSprite(rollerIds[k], kPanelX - kRollerWidth / 2, kPanelY - 10));

    constexpr Tag kButtonBase = "tbtn"_tag;
    // One block of button size serves as the base picture of all six buttons.
    sprites.push_back(SolidBlock(kTitleButtonWidth, kTitleButtonHeight).ToSprite(kButtonBase));
    for (int32_t i = 0; i < int32_t(std::size(kTitleButtons)); ++i) {
        // The letter and number given here must match those given to PushButton below, as the
        // widget finds its pictures through ids made from them.
        AddButtonPictures(sprites, font, 'b', i, kTitleButtonWidth, kTitleButtonHeight, kTitleButtons[i].caption, 32);
        menu.widgets.push_back(PushButton(kTitleButtons[i].name, kTitleButtonX,
                                          kTitleButtonY + i * kTitleButtonStep, kButtonBase, 'b', i));
    }
    return WriteMenu(root, "menu\\m000.menu", menu);
}

// --- the system menu --------------------------------------------------------------------

constexpr int32_t kMenuPanelX = 150;
constexpr int32_t kMenuPanelY = 65;
constexpr int32_t kMenuPanelWidth = 500;
constexpr int32_t kMenuPanelHeight = 470;
constexpr int32_t kBarX = 340;
constexpr int32_t kBarWidth = 200;
constexpr int32_t kBarHeight = 16;
constexpr int32_t kThumbWidth = 14;
constexpr int32_t kThumbHeight = 26;
// Six bars 45 apart start at rows 140 to 365. The marks under the last one end at row 399, clear
// of the buttons that begin at 415; a seventh bar would run into them.
constexpr int32_t kFirstBarY = 140;
constexpr int32_t kBarStep = 45;

struct OptionBar {
    Tag name;
    std::string_view caption;
    // Number of positions, not the highest value: 101 stands for 0 to 100.
    int32_t range;
    std::array<std::string_view, 4> marks;  // under the thumb's places; a volume has two ends
};

// Marks left out stay empty, and SystemMenuPanel stops at the first empty one. Bars of up to four
// positions need a mark for each position, in order.
constexpr OptionBar kOptionBars[] = {
    {"音樂"_tag, "音樂音量", 101, {"0", "100"}},
    {"音效"_tag, "音效音量", 101, {"0", "100"}},
    {"遊戲"_tag, "遊戲速度", 3, {"慢", "中", "快"}},
    {"訊息"_tag, "訊息速度", 4, {"慢", "中", "快", "按鍵"}},
    {"語音"_tag, "人物語音", 2, {"關", "開"}},
    {"電腦"_tag, "電腦對戰", 2, {"略過", "觀看"}},
};

struct MenuButton {
    Tag name;
    std::string_view caption;
};

// Laid out four to a row in this order, so the first four form the upper row. The last column ends
// at 170 + 3 * 117 + 104 = 625, inside the panel's right edge at 650.
constexpr MenuButton kMenuButtons[] = {
    {"卡片"_tag, "卡片"}, {"排行"_tag, "排行"}, {"製作"_tag, "製作"}, {"託管"_tag, "託管"},
    {"儲存"_tag, "儲存"}, {"讀取"_tag, "讀取"}, {"確定"_tag, "確定"}, {"回主"_tag, "回主選單"},
};
constexpr int32_t kMenuButtonX = 170;
constexpr int32_t kMenuButtonY = 415;
constexpr int32_t kMenuButtonStepX = 117;
constexpr int32_t kMenuButtonStepY = 50;
constexpr int32_t kMenuButtonWidth = 104;
constexpr int32_t kMenuButtonHeight = 36;

// Where the thumb's centre stands at value v of a bar of `range` positions,
// as the screen engine places the thumb.
int32_t ThumbCentre(int32_t v, int32_t range)
{
    const int32_t length = kBarWidth - kThumbWidth;
    // Values in the upper half count one step further, so that the last one reaches the right end.
    // The travel is 200 - 14 = 186 pixels: with four positions the offsets are 0, 46, 139 and 186,
    // with three they are 0, 124 and 186. The places are therefore not evenly spaced, and marks
    // must be placed through this function.
    const int32_t offset = v >= range / 2 ? (v + 1) * length / range : v * length / range;
    return kBarX + offset + kThumbWidth / 2;
}

Canvas SystemMenuPanel(const UnifontGlyphs& font)
{
    Canvas c(kMenuPanelWidth, kMenuPanelHeight);
    c.Rect(0, 0, kMenuPanelWidth, kMenuPanelHeight, RGBTo565(64, 30, 18));
    Frame(c, 4, 4, kMenuPanelWidth - 4, kMenuPanelHeight - 4, 3, kGold);
    c.Rect(12, 12, kMenuPanelWidth - 12, kMenuPanelHeight - 12, kParchment);
    OutlinedText(c, font, kMenuPanelWidth / 2, 18, "系統設定", 32, kGold, kDarkBrown);
    for (int32_t i = 0; i < int32_t(std::size(kOptionBars)); ++i) {
        const OptionBar& bar = kOptionBars[i];
        // The constants are screen places, while the canvas starts at the panel's corner, so the
        // origin is taken off: the first bar lies at row 75 and column 190 here.
        const int32_t y = kFirstBarY + i * kBarStep - kMenuPanelY;
        const int32_t barLeft = kBarX - kMenuPanelX;
        DrawText(c, font, 25, y - 4, bar.caption, 24, kInk);
        // The groove fills rows 5 to 10 of the bar's 16, which centres it on the track that the
        // widget covers.
        c.Rect(barLeft, y + 5, barLeft + kBarWidth, y + 11, kDarkBrown);
        Frame(c, barLeft, y + 4, barLeft + kBarWidth, y + 12, 1, kParchmentEdge);
        const bool volume = bar.range > 4;
        for (int32_t k = 0; k < 4 && !bar.marks[size_t(k)].empty(); ++k) {
            // A volume has marks at its ends alone, so k = 1 means value 100; a third mark would
            // fall outside the range. On the other bars mark k belongs to value k.
            const int32_t value = volume ? k * (bar.range - 1) : k;
            CentredText(c, font, ThumbCentre(value, bar.range) - kMenuPanelX, y + 18, bar.marks[size_t(k)], 16, kInk);
        }
    }
    return c;
}

Canvas Thumb(int32_t state)
{
    constexpr uint16_t kThumbColours[4] = {RGBTo565(214, 172, 80), RGBTo565(252, 214, 112), RGBTo565(172, 132, 58), RGBTo565(140, 140, 140)};
    Canvas c(kThumbWidth, kThumbHeight);
    VerticalGradient(c, 0, 0, kThumbWidth, kThumbHeight, kThumbColours[state], Mix(kThumbColours[state], kBlack, 11));
    Frame(c, 0, 0, kThumbWidth, kThumbHeight, 1, kDarkBrown);
    c.Rect(5, 6, 9, kThumbHeight - 6, Mix(kThumbColours[state], kBlack, 8));
    return c;
}

bool WriteSystemMenu(const std::filesystem::path& root, const UnifontGlyphs& font)
{
    MenuFileData menu;
    menu.backgroundId = "面板"_tag;
    std::vector<Sprite>& sprites = menu.sprites;
    sprites.push_back(SystemMenuPanel(font).ToSprite("面板"_tag, kMenuPanelX, kMenuPanelY));

    constexpr Tag kTrack = "trak"_tag;
    sprites.push_back(SolidBlock(kBarWidth, kBarHeight).ToSprite(kTrack));
    // One set of four thumb pictures serves all the bars. The offset (16 - 26) / 2 = -5 centres
    // the taller thumb on the track.
    for (int32_t state = 0; state < 4; ++state)
        sprites.push_back(Thumb(state).ToSprite(IndexedId('t', 0, 's', state), 0, (kBarHeight - kThumbHeight) / 2));
    for (int32_t i = 0; i < int32_t(std::size(kOptionBars)); ++i) {
        MenuWidget bar = MakeMenuWidget(kOptionBars[i].name, kWidgetHorizontalBar, kBarX, kFirstBarY + i * kBarStep,
                                        kTrack,
                                        {IndexedId('t', 0, 's', 0), IndexedId('t', 0, 's', 1),
                                         IndexedId('t', 0, 's', 2), IndexedId('t', 0, 's', 3)});
        // Must be the range used for the painted marks, or the thumb would stop beside them; both
        // come from the same table entry.
        bar.range = kOptionBars[i].range;
        bar.hoverEffect = "移入"_tag;
        bar.clickEffect = "按下"_tag;
        menu.widgets.push_back(bar);
    }

    constexpr Tag kButtonBase = "mbtn"_tag;
    sprites.push_back(SolidBlock(kMenuButtonWidth, kMenuButtonHeight).ToSprite(kButtonBase));
    for (int32_t i = 0; i < int32_t(std::size(kMenuButtons)); ++i) {
        AddButtonPictures(sprites, font, 'm', i, kMenuButtonWidth, kMenuButtonHeight, kMenuButtons[i].caption, 24);
        // Column and row come from the index: button 5 is in column 1 of row 1, at 170 + 117 = 287
        // and 415 + 50 = 465.
        menu.widgets.push_back(PushButton(kMenuButtons[i].name, kMenuButtonX + (i % 4) * kMenuButtonStepX,
                                          kMenuButtonY + (i / 4) * kMenuButtonStepY, kButtonBase, 'm', i));
    }
    return WriteMenu(root, "menu\\m040.menu", menu);
}

// --- the credits ------------------------------------------------------------------------

constexpr std::string_view kCreditLines[] = {
    "遊戲設計　ZOV 製作群", "程式設計　ZOV 程式組", "美術設計　ZOV 美術組",
    "音樂音效　ZOV 音效組", "關卡設計　ZOV 企劃組", "字型　GNU Unifont",
    "測試　ZOV 測試組",     "特別感謝　開源社群",   "以及　每一位玩家",
};
// The ripples and the four steps written out in both "SAIL" actions depend on this count, so it
// cannot change alone.
constexpr int32_t kBoatFrames = 4;

// Ripples along the waterline, moving with the frame.
void Ripples(Canvas& c, int32_t y, int32_t frame)
{
    // Ripples repeat every 16 pixels and move 4 per frame, so after four frames they are back
    // where they began and the loop has no seam.
    for (int32_t x = 4 + frame * 4; x < c.Width() - 4; x += 16)
        c.Rect(x, y, x + 7, y + 2, RGBTo565(200, 220, 240));
}

// A junk with a square sail `sailHeight` pixels high carrying text: the
// title's and the last boat. Its place is the middle of the sail's lower part.
Animation SailBoat(const UnifontGlyphs& font, std::string_view sailText, uint16_t sail, int32_t sailHeight)
{
    constexpr int32_t kWidth = 300;
    // Everything below the sail hangs on its height: a sail of 58 gives its bottom at 64, the
    // hull's top at 70 and a canvas 96 pixels high.
    const int32_t sailBottom = 6 + sailHeight;
    const int32_t hullTop = sailBottom + 6;
    Animation animation;
    animation.framesPerSecond = 8;
    for (int32_t frame = 0; frame < kBoatFrames; ++frame) {
        Canvas c(kWidth, hullTop + 26);
        c.Rect(148, 0, 152, hullTop + 4, kWoodDark);
        c.Rect(40, 6, 260, sailBottom, sail);
        Frame(c, 40, 6, 260, sailBottom, 2, kWoodDark);
        for (int32_t y = 20; y < sailBottom; y += 16)
            c.Rect(40, y, 260, y + 1, kWoodDark, 12);
        OutlinedText(c, font, kWidth / 2, 6 + (sailHeight - 32) / 2, sailText, 32, kLacquer, kCream);
        for (int32_t y = hullTop; y < hullTop + 20; ++y) {
            // The hull narrows by two pixels on each side per row, from 280 pixels wide at the
            // deck to 204 at the waterline.
            const int32_t inset = (y - hullTop) * 2;
            c.Rect(10 + inset, y, kWidth - 10 - inset, y + 1, y < hullTop + 4 ? kGold : kWood);
        }
        c.Rect(152, 0, 152 + 14 + (frame % 2) * 4, 8, kLacquer);  // the pennant
        Ripples(c, hullTop + 22, frame);
        // The anchor is centred across the boat and four pixels above the sail's bottom edge, so
        // boats with different sails are still placed by the same point.
        AddFrame(animation, c.ToSprite(0), -kWidth / 2, -(sailBottom - 4));
    }
    AddAction(animation, "SAIL"_tag, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, kRepeatForever);
    return animation;
}

// A flat boat with a banner between two masts: the credit line rides on the banner.
Animation BannerBoat()
{
    Animation animation;
    animation.framesPerSecond = 8;
    for (int32_t frame = 0; frame < kBoatFrames; ++frame) {
        Canvas c(280, 46);
        c.Rect(6, 0, 10, 32, kWoodDark);
        c.Rect(270, 0, 274, 32, kWoodDark);
        c.Rect(12, 6, 268, 30, kCream);
        Frame(c, 12, 6, 268, 30, 1, kParchmentEdge);
        for (int32_t y = 30; y < 42; ++y) {
            const int32_t inset = (y - 30) * 2;
            c.Rect(inset, y, 280 - inset, y + 1, y < 32 ? kGold : kWood);
        }
        Ripples(c, 43, frame);
        // Puts row 20 of the picture on the boat's place, close to the middle of the banner in
        // rows 6 to 29, where the credit line belongs.
        AddFrame(animation, c.ToSprite(0), -140, -20);
    }
    AddAction(animation, "SAIL"_tag, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, kRepeatForever);
    return animation;
}

bool WriteCredits(const std::filesystem::path& root, const UnifontGlyphs& font)
{
    MenuFileData menu;
    constexpr Tag kSpot = "spot"_tag;
    Canvas spot = SolidBlock(20, 20);
    // The offset of -10 centres the 20-pixel block on the coordinates passed to place, so these
    // are the widget's centre, not its corner.
    menu.sprites.push_back(spot.ToSprite(kSpot, -10, -10));
    // The boats' places: widgets nobody clicks, only their centres count.
    auto place = [&](Tag name, int32_t x, int32_t y) {
        MenuWidget widget = MakeMenuWidget(name, kWidgetPush, x, y, kSpot);
        widget.state = kWidgetDisabled;
        menu.widgets.push_back(widget);
    };
    place("標題"_tag, 400, 70);
    for (int32_t k = 0; k < int32_t(std::size(kCreditLines)); ++k) {
        // The tag's last character is in its top byte, so adding k there counts it up: for k = 3,
        // "BT00" becomes "BT03" and "TX00" becomes "TX03". This holds for up to ten lines.
        const uint32_t digit = uint32_t(k) << 24;
        place("BT00"_tag + digit, k % 2 == 0 ? 320 : 480, 140 + 42 * k);
        // The label repeats kInk as numbers, since the colour code inside the text cannot refer to
        // the constant. Label and boat share the same digit.
        menu.labels.push_back({"TX00"_tag + digit, 0, 1,
                               big5::FromUtf8("~font c002~~center~~frgb 60,34,14~" + std::string(kCreditLines[k]))});
    }
    place("公司"_tag, 400, 558);

    bool ok = WriteMenu(root, "menu\\m04\\m04d.menu", menu);
    // The write stands before "&& ok", so it still happens after an earlier failure and as many
    // files as possible are made.
    ok = WriteSampleFile(root, "rla\\m04\\boat-01.rla", AnimationBytes(SailBoat(font, "製　作　群", kCream, 58))) && ok;
    ok = WriteSampleFile(root, "rla\\m04\\boat-02.rla", AnimationBytes(BannerBoat())) && ok;
    ok = WriteSampleFile(root, "rla\\m04\\boat-03.rla", AnimationBytes(SailBoat(font, "感謝遊玩", kGold, 40))) && ok;
    return ok;
}

// --- the intro --------------------------------------------------------------------------

constexpr int32_t kPanoramaWidth = 1600;
constexpr uint8_t kIntroFramesPerSecond = 10;
constexpr uint16_t kCaptionHold = 14;
constexpr uint16_t kGapHold = 2;
// Ticks one caption takes: three to fade in, 15 at full strength, three to fade out and three of
// gap, 24 in all or 2.4 seconds at 10 frames a second. A hold counts further ticks, hence the + 1.
// It must agree with the steps IntroAnimation builds.
constexpr int32_t kCaptionSteps = 3 + (kCaptionHold + 1) + 3 + (kGapHold + 1);

constexpr std::string_view kCaptions[] = {
    "天下紛亂，群雄並起",
    "城池之間，金銀與兵馬流轉",
    "誰能一統四方，成就霸業？",
};

Canvas Panorama()
{
    Canvas c(kPanoramaWidth, kScreenHeight);
    VerticalGradient(c, 0, 0, kPanoramaWidth, 420, kNight, kDusk);
    c.Ellipse({1150, 330}, 60, 60, RGBTo565(250, 204, 124));
    FillBelow(c, [](int32_t x) { return 290 + int32_t(40 * std::sin(x / 97.0) + 25 * std::sin(x / 41.0)); }, 460,
                kFarHills);
    FillBelow(c, [](int32_t x) { return 365 + int32_t(35 * std::sin(x / 63.0 + 1.0) + 15 * std::sin(x / 23.0)); },
                460, kNearHills);
    VerticalGradient(c, 0, 440, kPanoramaWidth, kScreenHeight, kPlainTop, kPlainBottom);
    // A walled city on the plain.
    c.Rect(1180, 400, 1460, 446, kCity);
    for (int32_t x = 1180; x < 1460; x += 16)
        c.Rect(x, 392, x + 9, 400, kCity);
    // The gate tower is stacked from blocks centred on column 1320, the middle of the wall; the
    // wider thin ones are its eaves.
    c.Rect(1290, 340, 1350, 400, kCity);
    c.Rect(1276, 332, 1364, 342, kCity);
    c.Rect(1300, 300, 1340, 332, kCity);
    c.Rect(1290, 294, 1350, 302, kCity);
    // A river winding towards the viewer.
    for (int32_t y = 446; y < kScreenHeight; ++y) {
        const int32_t centre = 500 + int32_t(60 * std::sin(y / 30.0)) + (y - 446) * 2;
        // The river widens from 12 pixels at the horizon to 88 at the bottom row, while its centre
        // drifts right by two pixels per row on top of the bends.
        const int32_t half = 6 + (y - 446) / 4;
        c.Rect(centre - half, y, centre + half, y + 1, RGBTo565(90, 120, 170), 20);
    }
    return c;
}

Canvas MakerLogo(const UnifontGlyphs& font)
{
    Canvas c(kScreenWidth, kScreenHeight);
    c.Rect(0, 0, kScreenWidth, kScreenHeight, kBlack);
    c.Ellipse({400, 250}, 92, 92, kGold);
    // The black disc leaves a gold ring 12 pixels wide from the one below.
    c.Ellipse({400, 250}, 80, 80, kBlack);
    CentredText(c, font, 400, 218, "ZOV", 64, kGold);
    CentredText(c, font, 400, 370, "製作群", 32, RGBTo565(200, 200, 200));
    return c;
}

Canvas Caption(const UnifontGlyphs& font, std::string_view text)
{
    Canvas c(560, 56);
    c.Rect(0, 0, 560, 56, kBlack, 14);
    OutlinedText(c, font, 280, 12, text, 32, kWhite, kBlack);
    return c;
}

// Each caption fades in, stays, fades out, and a short gap follows; played once.
Animation IntroAnimation(const UnifontGlyphs& font)
{
    Animation animation;
    animation.framesPerSecond = kIntroFramesPerSecond;
    std::vector<std::pair<uint16_t, uint16_t>> steps;
    for (std::string_view text : kCaptions) {
        const uint16_t first = uint16_t(animation.sprites.size());
        for (int32_t level : {8, 16, 24, 32}) {
            // Fade changes the canvas in place, so a fresh caption is drawn for each level instead
            // of fading one again and again.
            Canvas caption = Caption(font, text);
            caption.Fade(level);
            AddFrame(animation, caption.ToSprite(0), -280, -28);
        }
        // Fading out replays the faded sprites backwards, so four sprites do for seven steps.
        steps.insert(steps.end(), {{first, 0}, {uint16_t(first + 1), 0}, {uint16_t(first + 2), 0},
                                   {uint16_t(first + 3), kCaptionHold}, {uint16_t(first + 2), 0},
                                   {uint16_t(first + 1), 0}, {first, 0}});
        steps.push_back({0xFFFF, kGapHold});  // filled in below: the empty frame
    }
    // The index is known once all captions are in: three captions of four sprites take 0 to 11,
    // and the empty frame becomes 12.
    const uint16_t empty = uint16_t(animation.sprites.size());
    AddFrame(animation, Canvas(1, 1).ToSprite(0), 0, 0);
    for (auto& step : steps) {
        if (step.first == 0xFFFF)
            step.first = empty;
    }
    AddAction(animation, "PLAY"_tag, steps, 1);
    return animation;
}

// Rows of "data\ani.csc": the pan speed changes and a sound plays as each caption begins.
std::vector<uint8_t> IntroSteps()
{
    struct Row {
        int32_t step, x, y, speed, sound;
    };
    // With 24 steps per caption the rows fall at 0, 2, 26 and 50, so each sound comes two steps
    // after its caption begins. Sound numbers 1 to 3 are the ids that WriteIntro lists; the first
    // row's 0 is not among them.
    const Row rows[] = {
        {0, -1, -1, 4, 0},
        {2, -1, -1, 4, 1},
        {kCaptionSteps + 2, -1, -1, 5, 2},
        {2 * kCaptionSteps + 2, -1, -1, 3, 3},
    };
    ScriptWriter s;
    for (const Row& row : rows) {
        s.Int(row.step);
        s.Values2(row.x, row.y);
        s.Int(row.speed);
        s.Int(row.sound);
    }
    return s.Finish();
}

constexpr uint32_t kRate = kSampleRate;

bool WriteIntro(const std::filesystem::path& root, const UnifontGlyphs& font)
{
    struct IntroSound {
        int32_t id;
        std::string_view path;
        std::vector<int16_t> samples;
    };
    const IntroSound sounds[] = {
        {1, "sound\\ani\\drum.wav", JoinSounds({SynthNoiseBurst(160, kRate, 11, 0.6f), SynthTone(70, 220, kRate, 0.5f)})},
        {2, "sound\\ani\\gong.wav", JoinSounds({SynthTone(196, 400, kRate, 0.5f), SynthTone(147, 700, kRate, 0.35f)})},
        {3, "sound\\ani\\horn.wav", JoinSounds({SynthTone(330, 300, kRate, 0.4f), SynthTone(440, 600, kRate, 0.4f)})},
    };
    ScriptWriter soundScript;
    bool ok = true;
    // The sound table and the wave files come from the same entries, so an id in the table has its
    // file at the path given there.
    for (const IntroSound& sound : sounds) {
        soundScript.Int(sound.id);
        soundScript.Text(big5::FromUtf8(sound.path));
        ok = WriteSampleWave(root, sound.path, sound.samples) && ok;
    }
    const std::vector<int16_t> chime = JoinSounds({SynthTone(784, 280, kRate, 0.4f), SynthTone(988, 280, kRate, 0.4f),
                                             SynthTone(1175, 280, kRate, 0.4f), SynthTone(1568, 560, kRate, 0.4f)});
    // Written by path alone: this chime has no id in the sound table.
    ok = WriteSampleWave(root, "sound\\ani\\vakulogo.wav", chime) && ok;
    ok = WriteSampleFile(root, "sound\\aSound.csc", soundScript.Finish()) && ok;
    ok = WriteSampleFile(root, "data\\ani.csc", IntroSteps()) && ok;
    ok = WriteSampleFile(root, "rla\\start.rla", AnimationBytes(IntroAnimation(font))) && ok;
    ok = WritePictures(root, "rlc\\bg.rlc", {Panorama().ToSprite("背景"_tag)}) && ok;
    ok = WritePictures(root, "rlc\\vaku.rlc", {MakerLogo(font).ToSprite("圖層"_tag)}) && ok;
    return ok;
}

}  // namespace

bool WriteSampleFrontEnd(const std::filesystem::path& root)
{
    UnifontGlyphs font;
    // Loaded before anything is written, so without the font no files or folders are made.
    if (!font.Load(kUnifontHexFile))
        return false;
    // The options file (and the saves) go here; the game makes no folders.
    std::error_code error;
    std::filesystem::create_directories(root / "save", error);
    // The error code decides, since create_directories also returns false when the folder already
    // exists.
    bool ok = !error;
    ok = WriteIntro(root, font) && ok;
    ok = WriteTitleScreen(root, font) && ok;
    ok = WriteSystemMenu(root, font) && ok;
    ok = WriteCredits(root, font) && ok;
    return ok;
}

}  // namespace content
