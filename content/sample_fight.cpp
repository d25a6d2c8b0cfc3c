/*
 * Builds the files of the fight from code: tables of orders, formations, gold cards and taunts,
 * synthesised sounds, painted scenes, fighter, arrow and effect animations, and the battle
 * screen's menu. The Sample functions return plain records that the script writers turn into
 * bytes, while the drawing helpers paint on a canvas and hand back sprites that go into
 * animations, menus or picture collections. The link between the outputs is their four-byte tags
 * and numbered file names, so an effect, formation or card number has to mean the same thing in
 * the tables, sounds and pictures. WriteSampleFight runs the whole, and needs the Unifont glyphs
 * loaded before it writes anything.
 */
#include "content/sample_fight.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/big5.h"
#include "content/animation_writer.h"
#include "content/fight_writer.h"
#include "content/menu_writer.h"
#include "content/raster.h"
#include "content/raster_paint.h"
#include "content/sample_files.h"
#include "content/sample_map_art.h"
#include "content/sample_sound.h"
#include "content/sprite_writer.h"
#include "content/unifont_faces.h"
#include "content/wave_writer.h"
#include "game/lord_codes.h"

namespace content {

namespace {

// Literals here are UTF-8 while names, messages and two-character codes go out as Big5, two bytes
// per Chinese character, so that two characters exactly fill a four-byte tag.
std::string B5(std::string_view utf8) { return big5::FromUtf8(utf8); }

// Takes the last two decimal digits of n, zero-filled: 7 with 'g', 'c' gives "gc07" and 34 gives
// "gc34". From 100 on the tags would repeat, and n must not be negative.
Tag Numbered(char a, char b, int32_t n)
{
    return MakeTag(uint8_t(a), uint8_t(b), uint8_t('0' + n / 10 % 10), uint8_t('0' + n % 10));
}

// The Big5 bytes of two characters and two ASCII characters ("小07").
Tag MixedTag(Tag big5Pair, char c, char d)
{
    // The first character's bytes sit in the tag's low half, so only that half is kept and
    // whatever followed is replaced: "小00" with '0' and '7' becomes "小07".
    return MakeTag(uint8_t(big5Pair), uint8_t(big5Pair >> 8), uint8_t(c), uint8_t(d));
}

// The index is the formation number used throughout: in the advantage table, the grids, the
// banners and the order of the formation-changing cards.
constexpr const char* kFormationNames[kFightFormations] = {"無陣", "方圓", "長蛇", "錐形", "鋒矢", "雙排", "鉤形"};

// --- tables ------------------------------------------------------------------------------

// The formations' placement preference: lower scores are filled first. Columns
// run from the back (0) toward the front (34); the general stands at (8, 6).
double FormationScore(int32_t f, int32_t r, int32_t c)
{
    // Distance from the line between rows 7 and 8, so those two rows both measure 0.5 and the
    // shapes come out symmetrical about it.
    const double dr = r - 7.5;
    switch (f) {
    // Rows weigh 1.4 times as much as columns, which makes the mass about column 14 shorter across
    // the rows than along the columns.
    case 1: return std::hypot(dr * 1.4, c - 14.0);                          // 方圓: a round mass
    // Only rows 6 to 9 lie within 2 of the middle; the 1e9 puts the other rows behind all of
    // these. Within the band 22 - c falls toward the front, so column 24 fills first.
    case 2: return std::abs(dr) > 2 ? 1e9 : (22 - c) + std::abs(dr) * 0.1;  // 長蛇: a long column
    // One row further out costs as much as two columns further back, which gives the sloping
    // sides: row 7 at column 20 scores -19, the same as row 6 at column 22.
    case 3: return std::abs(dr) * 2.0 - c;                                  // 錐形: a cone, tip ahead
    case 4: return std::abs(dr) * 1.2 + std::abs(c - 18.0) * 0.5 - (c > 18 ? 0 : 0.5 * (18 - c)) * 0;  // 鋒矢
    // The distance test keeps 2.5 to 5.5 from the middle, that is rows 2 to 5 and 10 to 13. Other
    // cells cost 1e6 more and are taken only once both bands are full.
    case 5: return (std::abs(std::abs(dr) - 4) < 1.6 ? 0 : 1e6) + (22 - c);  // 雙排: two bands
    // Rows 3 to 12 are filled from the front, with the middle rows preferred; the rows outside
    // them come last, starting near column 18.
    case 6: return std::abs(dr) < 5 ? (22 - c) + std::abs(dr) : 1e6 + std::abs(c - 18.0);  // 鉤形
    default: return (22 - c) + std::abs(dr) * 0.5;                          // 無陣: a loose block
    }
}

}  // namespace

// The tables are read in parallel by order number; order 3, for example, gets damage 2, defence 5,
// gauge 30 and the final pair 30 and 70.
std::vector<FightOrder> SampleFightOrders()
{
    // Seven entries in each of the three tables: kFightOrders must not be larger, or the loop
    // would read past their ends.
    const int32_t damage[] = {0, 8, 14, 2, -4, 10, -8};
    const int32_t defence[] = {0, -10, -25, 5, 20, -5, 30};
    const int32_t gauge[] = {0, 10, 20, 30, -10, 40, -20};
    std::vector<FightOrder> orders;
    for (int32_t k = 0; k < kFightOrders; ++k)
        orders.push_back({k, 0, damage[k], defence[k], gauge[k], {k * 10, 100 - k * 10}});
    return orders;
}

// Makes one record per formation, with its Big5 name and a row of advantages against all the
// formations, itself included.
std::vector<FormationDef> SampleFormations()
{
    std::vector<FormationDef> formations;
    for (int32_t a = 0; a < kFightFormations; ++a) {
        FormationDef def;
        def.number = a;
        def.name = B5(kFormationNames[a]);
        for (int32_t t = 0; t < kFightFormations; ++t) {
            // Each formation beats the next one round the circle and fears the one before.
            const int32_t step = (t - a + kFightFormations) % kFightFormations;
            // Adding the count before the remainder keeps step from going negative. Formation 2
            // gets 8 against 3 (step 1), 1 against 1 (step 6) and 4 against itself and the rest.
            // Formation 0 is flat at 2 in its own row, yet it still counts as a neighbour: 6 gets
            // 8 against it and 1 gets 1.
            def.advantage[t] = a == 0 ? 2 : step == 1 ? 8 : step == kFightFormations - 1 ? 1 : 4;
        }
        formations.push_back(def);
    }
    return formations;
}

// Scores the open cells for each formation, sorts them by preference and hands out soldier numbers
// in that order, so a lower number means a more preferred place.
std::vector<FormationGrid> SampleFormationGrids()
{
    constexpr int32_t kGeneralRow = 8, kGeneralColumn = 6;
    std::vector<FormationGrid> grids;
    for (int32_t f = 0; f < kFightFormations; ++f) {
        FormationGrid grid;
        // Gives "ar00" to "ar06". The formation banners use the same two letters, but with the
        // formation digit third and the side fourth.
        grid.id = Numbered('a', 'r', f);
        struct Candidate {
            double score;
            int32_t cell;
        };
        std::vector<Candidate> cells;
        for (int32_t r = 0; r < kFieldRows; ++r) {
            // Columns past 24 are never candidates, so the foremost part of the grid stays free of
            // soldiers in every formation.
            for (int32_t c = 0; c <= 24; ++c) {
                // The general's block stays clear for him.
                if (std::abs(r - kGeneralRow) <= 1 && std::abs(c - kGeneralColumn) <= 1)
                    continue;
                // The cell index runs along a row first, with kGridColumns cells to a row, the
                // same layout the grid's cells array uses below.
                cells.push_back({FormationScore(f, r, c), r * kGridColumns + c});
            }
        }
        // Rows 7 and 8 tie in every formula, so equal scores are common. The stable sort keeps the
        // order in which cells were collected, lower row first, and the same grid comes out each
        // time.
        std::stable_sort(cells.begin(), cells.end(),
                         [](const Candidate& a, const Candidate& b) { return a.score < b.score; });
        // Numbering starts at 1, and the second test guards the case of fewer candidates than
        // soldiers.
        for (int32_t n = 0; n < kSampleGridSoldiers && n < int32_t(cells.size()); ++n)
            grid.cells[cells[size_t(n)].cell] = n + 1;
        // The value -1 marks the general. It cannot overwrite a soldier, because the three by
        // three block round this cell was left out of the candidates.
        grid.cells[kGeneralRow * kGridColumns + kGeneralColumn] = -1;
        grids.push_back(grid);
    }
    return grids;
}

namespace {

// One row of the gold-card list in readable form; SampleBattleCards turns it into a BattleCardDef
// and adds what follows from the slot number.
struct CardSpec {
    // Must be one of the names in kEffects, since the scene and sound numbers are found by looking
    // it up there.
    const char* effect;
    int32_t mode, base, battleKind, duration;
    // A printf-style pattern with at most one %d. Negative bases print their own minus sign, while
    // the patterns for a rise in the enemy's fatigue write the plus themselves.
    const char* message;
};

// One effect-scene name per effect: "ef00" …
const char* const kEffects[] = {"生命", "疲勞", "統率", "攻擊", "抵抗", "集氣", "降率", "撤退", "兵力", "變陣", "金卡"};

// Finds the effect's position in kEffects by comparing text; "變陣" gives 9. A name that is not in
// the list gives 0, the same number as "生命".
int32_t EffectIndex(const char* effect)
{
    for (int32_t i = 0; i < int32_t(std::size(kEffects)); ++i) {
        if (std::string_view(kEffects[i]) == effect)
            return i;
    }
    return 0;
}

}  // namespace

// Builds the 35 gold cards from the list below. The position in the list is the card's slot, and
// its kind tag, name and formation code are derived from that position or from the order of the
// rows.
std::vector<std::pair<int32_t, BattleCardDef>> SampleBattleCards()
{
    // Rows must keep their places: the special cases for 27 and 28 go by number, and the six "變陣"
    // rows, 20 to 25, have to follow the order of kFormationNames for their messages to agree with
    // their codes.
    const CardSpec specs[35] = {
        {"生命", 0, 30, 0, 0, "主將回復生命 %d 點"},       {"生命", 1, 20, 1, 0, "全軍回復生命 %d 點"},
        {"生命", 2, 15, 1, 0, "全軍回復生命 %d 點"},       {"生命", 3, -25, 0, 0, "敵將生命 %d 點"},
        {"生命", 4, -10, 1, 0, "敵軍生命 %d 點"},         {"疲勞", 0, -20, 0, 0, "主將疲勞 %d"},
        {"疲勞", 3, 25, 0, 0, "敵將疲勞 +%d"},            {"統率", 0, 10, 1, 200, "統率提升 %d"},
        {"統率", 3, -10, 1, 200, "敵將統率 %d"},          {"攻擊", 1, 15, 0, 300, "攻擊提升 %d"},
        {"攻擊", 4, -10, 0, 300, "敵軍攻擊 %d"},          {"抵抗", 1, 15, 0, 300, "防禦提升 %d"},
        {"抵抗", 4, -15, 0, 300, "敵軍防禦 %d"},          {"集氣", 0, 20, 0, 200, "集氣加快 %d"},
        {"集氣", 3, -20, 0, 200, "敵軍集氣 %d"},          {"降率", 3, 0, 0, 400, "敵將動搖，降意大增"},
        {"降率", 0, 0, 2, 100, "示弱誘敵"},               {"撤退", 0, 0, 0, 0, "全軍撤退！"},
        {"兵力", 0, 10, 1, 0, "援軍 %d 人趕到"},          {"兵力", 0, 20, 1, 0, "援軍 %d 人趕到"},
        {"變陣", 0, 0, 1, 0, "變陣為方圓陣"},             {"變陣", 0, 0, 1, 0, "變陣為長蛇陣"},
        {"變陣", 0, 0, 1, 0, "變陣為錐形陣"},             {"變陣", 0, 0, 1, 0, "變陣為鋒矢陣"},
        {"變陣", 0, 0, 1, 0, "變陣為雙排陣"},             {"變陣", 0, 0, 1, 0, "變陣為鉤形陣"},
        {"金卡", 3, 0, 0, 0, "奪取敵方金卡"},             {"生命", 0, 50, 2, 0, "主將回復生命 %d 點"},
        {"攻擊", 1, 20, 1, 300, "攻擊提升 %d"},          {"生命", 3, -40, 2, 0, "敵將生命 %d 點"},
        {"集氣", 0, 40, 0, 150, "集氣加快 %d"},          {"抵抗", 1, 30, 2, 300, "防禦提升 %d"},
        {"統率", 0, 20, 1, 300, "統率提升 %d"},          {"疲勞", 3, 40, 0, 0, "敵將疲勞 +%d"},
        {"金卡", 3, 0, 0, 0, "奪取敵方金卡"},
    };
    // Seven colours times five beasts give 35 different names. Slot 27 is colour 27 / 5 = 5 and
    // beast 27 % 5 = 2, so "藍鶴卡".
    const char* colours[] = {"赤", "橙", "黃", "綠", "青", "藍", "紫"};
    const char* beasts[] = {"馬", "龍", "鶴", "虎", "鷹"};
    std::vector<std::pair<int32_t, BattleCardDef>> cards;
    // Counts up only at formation-changing cards. It starts at 1 because formation 0 is the one
    // without a formation, so slot 20 gets "arr1" and slot 25 gets "arr6".
    int32_t formation = 1;
    for (int32_t n = 0; n < 35; ++n) {
        const CardSpec& spec = specs[n];
        BattleCardDef def;
        // The large picture in cardg.RLC carries the same "gc" tag, which is how a card finds its
        // picture.
        def.kind = Numbered('g', 'c', n);
        def.name = B5(std::string(colours[n / 5]) + beasts[n % 5] + "卡");
        def.effect = TagFromBytes(B5(spec.effect));
        def.baseValue = spec.base;
        def.battleKind = spec.battleKind;
        def.targetMode = spec.mode;
        def.duration = spec.duration;
        // The dashes and "arr0" are what a card keeps when it has no counter and does not change
        // the formation.
        def.counterFormation = "----"_tag;
        def.counterOrder = "----"_tag;
        def.formationCode = "arr0"_tag;
        if (def.effect == "變陣"_tag)
            def.formationCode = MakeTag('a', 'r', 'r', uint8_t('0' + formation++));
        // Two cards earn a counter bonus: against the order 強攻, and against
        // formation 2 (the code's fourth byte is the raw number 2).
        if (n == 27) {
            def.counterOrder = TagFromBytes(B5("強攻"));
            def.counterBonus = 10;
        }
        if (n == 28) {
            // This is not the code of slot 21, which also stands for formation 2: that one ends in
            // the character '2', this one in the byte 2, so the two tags are not equal.
            def.counterFormation = MakeTag('a', 'r', 'r', 2);
            def.counterBonus = 10;
        }
        def.field13 = n;
        // Names the effect by number, "ef00" to "ef10", matching the numbers of the ef scene files
        // and sound files written further down. Cards with the same effect share one scene.
        def.effectName = Numbered('e', 'f', EffectIndex(spec.effect));
        def.message = B5(spec.message);
        def.field16 = 0;
        // The file's records need not come in slot order: write them backwards.
        cards.insert(cards.begin(), {n, def});
    }
    return cards;
}

// Turns the list of categories into records, each with an id, a prefix for either side and its
// lines, all converted to Big5.
std::vector<TauntCategory> SampleTaunts()
{
    struct Spec {
        const char* id;
        std::vector<const char*> lines;
    };
    // The array is sized by kTauntCategories, so more rows than that would not compile, while a
    // missing row would leave an entry whose id is null.
    const Spec specs[kTauntCategories] = {
        {"單攻", {"來將通名！", "吾刀下不斬無名之輩！"}},
        {"單防", {"哼，何懼之有。", "放馬過來！"}},
        {"中攻", {"再吃我一刀！", "你已是強弩之末！"}},
        {"中防", {"不過如此。", "這點本事也敢來？"}},
        {"和攻", {"今日暫且饒你！", "改日再決高下！"}},
        {"和防", {"後會有期。", "下次定不輕饒！"}},
        {"單降", {"我……我投降！", "願降！請饒性命！"}},
        {"單得", {"識時務者為俊傑。", "好，收下你了！"}},
        {"單逃", {"好漢不吃眼前虧！", "三十六計走為上！"}},
        {"單勝", {"哈哈哈，鼠輩逃了！", "勝負已分！"}},
        {"單強", {"天下無敵！", "還有誰敢一戰？"}},
        {"戰攻", {"全軍突擊！", "殺啊！||一個不留！"}},
        {"戰防", {"嚴陣以待！", "守住陣腳！"}},
        {"戰降", {"全軍……投降。", "大勢已去，降了吧。"}},
        {"戰得", {"收編降卒！", "降者不殺！"}},
        {"戰逃", {"撤！快撤！", "鳴金收兵！"}},
        {"戰勝", {"敵軍潰散了！", "大獲全勝！"}},
        {"戰強", {"敵將已被斬殺！", "賊將授首！"}},
    };
    std::vector<TauntCategory> taunts;
    for (const Spec& spec : specs) {
        TauntCategory taunt;
        taunt.id = TagFromBytes(B5(spec.id));
        // The text between tildes is markup that sets the font and a dark brown colour ahead of
        // the speaker's title: the defender speaks on the left, the attacker on the right.
        taunt.leftPrefix = B5("~font c002~~frgb 60,30,10~守將：");
        taunt.rightPrefix = B5("~font c002~~frgb 60,30,10~攻將：");
        for (const char* line : spec.lines)
            taunt.lines.push_back(B5(line));
        taunts.push_back(std::move(taunt));
    }
    return taunts;
}

namespace {

// --- sounds ----------------------------------------------------------------------------------

bool WriteFightSounds(const std::filesystem::path& root)
{
    // The id serves both as the file name and as the tag in the sound script, so it has to be four
    // ASCII characters.
    struct Spec {
        const char* id;
        std::vector<int16_t> samples;
    };
    const uint32_t rate = kSampleRate;
    std::vector<Spec> specs;
    // Battle noise loops: drums and a low drone.
    for (int32_t k = 0; k < 3; ++k) {
        // The three variants differ in the numbers that depend on k: the first tones run 110, 130,
        // 150 and the second ones 98, 113, 128.
        specs.push_back({k == 0 ? "fta0" : k == 1 ? "fta1" : "fta2",
                         JoinSounds({SynthNoiseBurst(220, rate, 11 + k, 0.35f), SynthTone(110.0f + 20 * k, 380, rate, 0.2f),
                                     SynthNoiseBurst(180, rate, 21 + k, 0.3f), SynthTone(98.0f + 15 * k, 420, rate, 0.2f)})});
    }
    specs.push_back({"ftb0", JoinSounds({SynthNoiseBurst(400, rate, 31, 0.25f), SynthTone(82, 600, rate, 0.15f)})});
    specs.push_back({"ftb2", JoinSounds({SynthNoiseBurst(300, rate, 33, 0.25f), SynthTone(73, 700, rate, 0.15f)})});
    const char* strikes[] = {"ftc0", "ftc1", "ftc2", "ftd0", "ftd1", "ftd2", "fte0", "fte1", "fte2"};
    // Nine strike sounds from one recipe, a short noise followed by a tone that climbs by 120,
    // from 900 for "ftc0" to 1860 for "fte2".
    for (int32_t k = 0; k < 9; ++k)
        specs.push_back({strikes[k], JoinSounds({SynthNoiseBurst(60, rate, 40 + k, 0.6f),
                                                  SynthTone(900.0f + 120 * k, 50, rate, 0.25f)})});
    for (int32_t k = 0; k < 3; ++k)
        specs.push_back({k == 0 ? "ftf0" : k == 1 ? "ftf1" : "ftf2", SynthTone(1400.0f - 200 * k, 120, rate, 0.3f)});
    // Three rising notes; only the last changes between the variants, 784, 834 and 884.
    for (int32_t k = 0; k < 3; ++k)
        specs.push_back({k == 0 ? "ftg0" : k == 1 ? "ftg1" : "ftg2",
                         JoinSounds({SynthTone(523, 180, rate), SynthTone(659, 180, rate), SynthTone(784.0f + 50 * k, 400, rate)})});
    // Both families fall by 30 per variant, from 300 for "fth0" and from 420 for "fti0", and close
    // on a fixed lower tone.
    for (int32_t k = 0; k < 3; ++k) {
        specs.push_back({k == 0 ? "fth0" : k == 1 ? "fth1" : "fth2",
                         JoinSounds({SynthTone(300.0f - 30 * k, 200, rate, 0.3f), SynthTone(180, 300, rate, 0.25f)})});
        specs.push_back({k == 0 ? "fti0" : k == 1 ? "fti1" : "fti2",
                         JoinSounds({SynthTone(420.0f - 30 * k, 150, rate, 0.3f), SynthTone(240, 350, rate, 0.25f)})});
    }
    specs.push_back({"ftj0", JoinSounds({SynthTone(660, 70, rate, 0.3f), SynthTone(880, 90, rate, 0.3f)})});

    // Collects tag and path for the script at the end, so that it names exactly the files this
    // loop writes.
    std::vector<std::pair<Tag, std::string>> list;
    bool ok = true;
    for (const Spec& spec : specs) {
        const std::string path = std::string("sound\\fight\\") + spec.id + ".wav";
        // The write stands before the && so that it runs even after an earlier failure; the other
        // order would skip all the remaining files.
        ok = WriteSampleWave(root, path, spec.samples) && ok;
        list.emplace_back(TagFromBytes(spec.id), path);
    }
    // Effect-scene sounds of the cards.
    for (int32_t e = 0; e < int32_t(std::size(kEffects)); ++e) {
        // One sound per effect, numbered like the effect scenes. These paths are not added to the
        // list, so the fight's sound script does not mention them.
        const std::string path = SafeFormat("sound\\ig\\ef%02d.wav", {e});
        ok = WriteSampleWave(root, path, JoinSounds({SynthTone(440.0f + 60 * e, 150, rate), SynthNoiseBurst(200, rate, 70 + e, 0.3f),
                                                     SynthTone(660.0f + 60 * e, 250, rate)})) &&
             ok;
    }
    // Written after the loops because it needs the complete list.
    return WriteSampleFile(root, "sound\\fight\\fSound.csc", FightSoundsScript(list)) && ok;
}

// --- scenes ----------------------------------------------------------------------------------

// Sky, far hills and a wide field, painted pixel by pixel (no canvas: the
// pictures are large and plain).
Sprite Scene(int32_t number)
{
    // Fills a plain colour buffer row by row and encodes it as one sprite tagged "back". The scene
    // number shifts the hue and the shape of the hills.
    const int32_t W = kSampleSceneWidth, H = kSampleSceneHeight;
    PlainPicture picture;
    picture.width = uint32_t(W);
    picture.height = uint32_t(H);
    picture.colours.resize(size_t(W) * H);
    // Scenes 0 to 4 get hues 90, 115, 140, 165 and 190 for the field; the hills add another 40.
    const int32_t hue = 90 + number * 25;
    for (int32_t y = 0; y < H; ++y) {
        for (int32_t x = 0; x < W; ++x) {
            uint16_t colour;
            // Two sine waves of different length give an uneven skyline between about 76 and 164.
            // Where it falls below row 150 there is no hill band and the sky meets the field
            // directly.
            const int32_t hill = 120 + int32_t(30 * std::sin(x / 140.0 + number) + 14 * std::sin(x / 37.0 + 2 * number));
            if (y < hill) {
                // The blend weight is in 32nds and grows downward: row 75 gives 16, an even mix of
                // the blue and the pale horizon colour.
                colour = Mix(Rgb(120, 170, 230), Rgb(230, 220, 200), y * 32 / 150);  // sky
            } else if (y < 150) {
                colour = Hsv(hue + 40, 30, 55 + (y - hill) / 4);  // far hills
            } else {
                // The field: darker toward the viewer, with furrows.
                const int32_t depth = std::min(100, (y - 150) * 100 / (H - 150));
                // Integer divisions cut the field into slanted bands, and one band number in seven
                // is darkened by 8. At x 0, y 150 the sum is 19 + 16 = 35, a multiple of 7, so a
                // furrow lies there.
                const int32_t furrow = ((x + y * 3) / 23 + y / 9) % 7 == 0 ? 8 : 0;
                colour = Hsv(hue, 45 + depth / 4, 75 - depth / 3 - furrow);
            }
            picture.colours[size_t(y) * W + x] = colour;
        }
    }
    return EncodeSprite(picture, 0, "back"_tag);
}

// --- unit animations --------------------------------------------------------------------

struct FigurePose {
    double lean = 0;     // forward lean, -1..1
    double arm = 0;      // weapon swing, -1 raised behind .. 1 struck forward
    double stride = 0;   // leg swing, -1..1
    double fall = 0;     // 0 standing .. 1 lying
    double raise = 0;    // 1: both arms up (victory)
    bool bow = false;    // holding a drawn bow
};

// What stays the same for a fighter through all his frames, while FigurePose holds what changes
// from frame to frame.
struct FigureLook {
    int32_t width, height;  // canvas
    // Body measures in Fighter are in units that this multiplies into pixels. The helmet's top is
    // 57 units up, about 74 pixels for a general at 1.3 and 51 for a soldier at 0.9.
    double scale;           // size of the body
    uint16_t body, trim, helmet;
    // Adds the plume in the trim colour and gives the weapon a steel colour instead of a wooden
    // one.
    bool general;
};

// A fighter facing right (toward +x), feet at the canvas's bottom middle.
Sprite Fighter(const FigureLook& look, const FigurePose& pose, bool facingLeft)
{
    // Paints from back to front: shadow, legs, body, belt, head, helmet, plume and finally the
    // arms, so later parts cover earlier ones.
    Canvas c(look.width, look.height);
    const double s = look.scale;
    const double m = facingLeft ? -1 : 1;
    // The standing point, four pixels above the lower edge. AddFightAction uses the same point as
    // its anchor, so the two have to change together.
    const Vec foot{look.width / 2.0, look.height - 4.0};
    // A full fall turns the body by 1.5 radians, about 86 degrees, round the feet.
    const double angle = pose.fall * 1.5 * -m;
    // Maps body units to the canvas: the origin is at the feet, x runs forward and up is negative.
    // It rotates by the fall, mirrors and then scales, so a standing general facing left has the
    // point (10, -40) drawn 13 pixels left of his feet and 52 above them.
    const auto at = [&](double dx, double dy) {
        const double rx = dx * std::cos(angle) - dy * std::sin(angle);
        const double ry = dx * std::sin(angle) + dy * std::cos(angle);
        return foot + Vec{m * rx * s, ry * s};
    };
    // Placed from the foot directly and not through at, so the shadow stays flat on the ground
    // while the body tips over.
    c.Ellipse(foot + Vec{0, 1}, 14 * s, 4 * s, Rgb(20, 20, 20), 12);
    for (double side : {-1.0, 1.0}) {
        // The hips stay put and the feet move in opposite directions: at stride 1 they stand at -8
        // and 8, at stride -1 both come to 0, so the walk alternates between legs apart and legs
        // together.
        const double swing = 4 * pose.stride * side;
        c.Polygon({at(side * 4 - 2 + swing, 0), at(side * 4 + 2 + swing, 0), at(side * 3 + 2, -16), at(side * 3 - 2, -16)},
                  Rgb(50, 40, 34));
    }
    // Shifts the shoulders by up to 5 units while the hem stays in place; the head, at 1.2 times
    // that, leads them slightly.
    const double lean = pose.lean * 5;
    c.Polygon({at(-9, -14), at(9, -14), at(7 + lean, -40), at(-7 + lean, -40)}, look.body);
    c.Polygon({at(-9, -24), at(9, -24), at(9, -27), at(-9, -27)}, look.trim);
    const Vec head = at(lean * 1.2, -47);
    c.Ellipse(head, 6.5 * s, 6.5 * s, Rgb(236, 196, 156));
    c.Polygon({at(lean * 1.2 - 8, -49), at(lean * 1.2 + 8, -49), at(lean * 1.2 + 5, -57), at(lean * 1.2 - 5, -57)},
              look.helmet);
    if (look.general)
        c.Polygon({at(lean * 1.2 - 1, -57), at(lean * 1.2 + 1, -57), at(lean * 1.2 + 3, -68), at(lean * 1.2 - 3, -66)},
                  look.trim);
    // The weapon arm: a spear or sword swinging from behind to forward.
    const Vec shoulder = at(lean + 4, -36);
    // Raised arms win over the bow, and the bow over the weapon. Only the sign of raise is tested,
    // so 0.5 would look the same as 1.
    if (pose.raise > 0) {
        c.Polygon({shoulder, shoulder + Vec{2, 0}, at(lean + 10, -62), at(lean + 8, -62)}, Rgb(236, 196, 156));
        c.Polygon({at(lean - 4, -36), at(lean - 2, -36), at(lean - 10, -62), at(lean - 12, -62)}, Rgb(236, 196, 156));
    } else if (pose.bow) {
        c.Polygon({shoulder, shoulder + Vec{0, 2}, at(lean + 18, -38), at(lean + 18, -36)}, Rgb(236, 196, 156));
        c.Ellipse(at(lean + 19, -37), 3 * s, 12 * s, Rgb(110, 70, 30));
    } else {
        // At arm -1 the angle is 2.2, up and behind; at 0 it is 0.9, up and ahead; at 1 it is
        // -0.4, just below the horizontal in front.
        const double a = 0.9 - pose.arm * 1.3;  // radians above the forward horizontal
        // The sine is negated because y grows downward on the canvas, and m mirrors the swing. The
        // weapon is drawn from 8 to 30 units out from the shoulder.
        const Vec tip = shoulder + Vec{m * std::cos(a) * 30 * s, -std::sin(a) * 30 * s};
        const Vec grip = shoulder + Vec{m * std::cos(a) * 8 * s, -std::sin(a) * 8 * s};
        c.Polygon({grip, grip + Vec{1.5, 1.5}, tip + Vec{1.5, 1.5}, tip}, look.general ? Rgb(220, 220, 230) : Rgb(160, 130, 90));
    }
    return c.ToSprite(0, 0, 0);
}

// Appends an action anchored at the bottom middle of a w x h canvas.
void AddFightAction(Animation& a, Tag action, const std::vector<Sprite>& frames, uint16_t hold, uint16_t repeat,
                    int32_t width, int32_t height)
{
    // For a 100 by 110 canvas the anchor is (50, 106), exactly where Fighter puts the feet, so all
    // actions stand on the same spot.
    AddAnimationAction(a, action, frames, hold, repeat, Vec{double(width / 2), double(height - 4)});
}

// Draws all the actions of one fighter from short lists of poses. Poses leave out the fields that
// stay at their resting value.
Animation FighterAnimation(const FigureLook& look, bool facingLeft)
{
    Animation a;
    a.framesPerSecond = 10;
    // Draws one sprite per pose, in the order given, all with this look and facing.
    const auto frames = [&](std::initializer_list<FigurePose> poses) {
        std::vector<Sprite> out;
        for (const FigurePose& pose : poses)
            out.push_back(Fighter(look, pose, facingLeft));
        return out;
    };
    const int32_t w = look.width, h = look.height;
    AddFightAction(a, "STND"_tag, frames({{}, {.lean = 0.1}}), 3, kRepeatForever, w, h);
    // The neutral pose comes between the two strides and again at the end, so the cycle closes
    // without a jump when it repeats.
    AddFightAction(a, "FAWD"_tag, frames({{.lean = 0.3, .stride = 1}, {.lean = 0.3}, {.lean = 0.3, .stride = -1}, {.lean = 0.3}}), 0,
                   kRepeatForever, w, h);
    // Drawn once and shared by the five attack tags; "ATTA" only differs in its hold of 1 where
    // the others have 2.
    const auto attack = frames({{.arm = -1}, {.lean = 0.5, .arm = 0.2}, {.lean = 0.7, .arm = 1}, {.lean = 0.3, .arm = 0.5}});
    for (Tag tag : {"ATT0"_tag, "ATT1"_tag, "ATT2"_tag, "ATT3"_tag, "ATTA"_tag})
        AddFightAction(a, tag, attack, tag == "ATTA"_tag ? 1 : 2, 1, w, h);
    AddFightAction(a, "DFND"_tag, frames({{.lean = -0.4, .arm = -0.3}, {.lean = -0.2}}), 2, 1, w, h);
    AddFightAction(a, "SHOT"_tag, frames({{.bow = true}, {.lean = -0.2, .bow = true}}), 2, 1, w, h);
    AddFightAction(a, "BACK"_tag, frames({{.lean = -0.3, .stride = -1}, {.lean = -0.3}, {.lean = -0.3, .stride = 1}}), 0,
                   kRepeatForever, w, h);
    // The three tags for a beaten fighter share these frames; "BEAT" holds them longer than the
    // other two. They run once instead of repeating.
    const auto fall = frames({{.lean = -0.5, .fall = 0.2}, {.fall = 0.5}, {.fall = 0.8}, {.fall = 1}});
    AddFightAction(a, "BEAT"_tag, fall, 2, 1, w, h);
    AddFightAction(a, "BEA2"_tag, fall, 1, 1, w, h);
    AddFightAction(a, "DEAD"_tag, fall, 1, 1, w, h);
    AddFightAction(a, "WIN0"_tag, frames({{.raise = 1}, {.lean = -0.2, .raise = 1}, {.raise = 1}}), 2, 1, w, h);
    AddFightAction(a, "WIN1"_tag, frames({{.raise = 1}, {.lean = 0.1, .raise = 1}}), 4, kRepeatForever, w, h);
    AddFightAction(a, "WAIT"_tag, frames({{.lean = -0.1, .arm = -0.5}}), 0, kRepeatForever, w, h);
    // A single direction covering every action. It has to come after the last AddFightAction,
    // because it takes the number of actions at that moment as its end.
    a.directions.assign(1, {0, 0, uint16_t(a.actions.size())});
    return a;
}

// An arrow in two directions: 0 flying right, 1 flying left.
Animation ArrowAnimation()
{
    // Both directions are drawn by the same code with x mirrored, and each is stored with one
    // action of its own.
    Animation a;
    a.framesPerSecond = 10;
    for (int32_t direction = 0; direction < 2; ++direction) {
        Canvas c(40, 8);
        const double m = direction == 0 ? 1 : -1;
        const Vec mid{20, 4};
        c.Polygon({mid + Vec{-16 * m, -0.8}, mid + Vec{12 * m, -0.8}, mid + Vec{12 * m, 0.8}, mid + Vec{-16 * m, 0.8}},
                  Rgb(120, 80, 40));
        c.Polygon({mid + Vec{12 * m, -3}, mid + Vec{18 * m, 0}, mid + Vec{12 * m, 3}}, Rgb(200, 200, 210));
        c.Polygon({mid + Vec{-18 * m, -3}, mid + Vec{-13 * m, 0}, mid + Vec{-18 * m, 3}}, Rgb(240, 240, 240));
        // Taken before the action is added, so the ranges come out as 0 to 1 for the first
        // direction and 1 to 2 for the second, the end being one past the last action.
        const uint16_t firstAction = uint16_t(a.actions.size());
        // The height passed is 60 although the canvas is only 8 high: that puts the anchor at (20,
        // 56), 52 pixels below the middle of the arrow, so it flies that far above the ground
        // point.
        AddFightAction(a, "STND"_tag, {c.ToSprite(0, 0, 0)}, 0, kRepeatForever, 40, 60);
        a.directions.push_back({0, firstAction, uint16_t(a.actions.size())});
    }
    return a;
}


}  // namespace

// A card's effect scene: a burst of rings and sparks, played once, drawn additively.
Animation EffectAnimation(int32_t effect)
{
    Animation a;
    a.framesPerSecond = 15;
    // Marks the animation as drawn additively, so its colours brighten what lies behind them.
    a.flag = 1;
    // Steps of 33 keep the eleven effects on different hues, from 0 up to 330, without going round
    // the circle.
    const uint16_t colour = Hsv(effect * 33, 70, 95);
    std::vector<Sprite> frames;
    for (int32_t f = 0; f < 10; ++f) {
        Canvas c(240, 240);
        // The burst grows from a radius of 12 to 111 over the ten frames, while the opacity below
        // sinks from 30 to 12.
        const double r = 12 + f * 11;
        const int32_t alpha = std::max(4, 30 - f * 2);
        c.Ellipse({120, 120}, r, r, colour, alpha / 2);
        c.Ellipse({120, 120}, r * 0.6, r * 0.6, Rgb(250, 250, 230), alpha / 3);
        for (int32_t k = 0; k < 8; ++k) {
            // Eight sparks at 0.785 radians, about 45 degrees, are spread evenly round the ring;
            // the second term turns the whole ring a little further in each frame.
            const double angle = k * 0.785 + f * 0.2;
            const Vec p{120 + std::cos(angle) * r * 1.1, 120 + std::sin(angle) * r * 1.1};
            c.Ellipse(p, 5, 5, Rgb(255, 240, 160), alpha);
        }
        frames.push_back(c.ToSprite(0, 0, 0));
    }
    // Anchored at the centre of the canvas, unlike the fighters, so the burst spreads evenly round
    // the point where it is placed.
    AddAnimationAction(a, "PLAY"_tag, frames, 0, 1, Vec{120, 120});
    a.directions.assign(1, {0, 0, 1});
    return a;
}

namespace {

bool WriteFightAnimations(const std::filesystem::path& root)
{
    // Gathers success over all the files and carries on after a failed one, so a single bad write
    // does not cost the others.
    bool ok = true;
    const uint16_t kLeftBody = Rgb(40, 90, 190), kRightBody = Rgb(190, 50, 40);
    const uint16_t kGold = Rgb(240, 200, 60), kSilver = Rgb(200, 200, 210);
    // Generals: fw00 left / fw01 right for figure kind 0, fw02 / fw03 for any other.
    const FigureLook generals[4] = {
        {100, 110, 1.3, kLeftBody, kGold, Rgb(60, 60, 70), true},
        {100, 110, 1.3, kRightBody, kGold, Rgb(60, 60, 70), true},
        {100, 110, 1.3, Rgb(30, 130, 150), kSilver, Rgb(130, 40, 40), true},
        {100, 110, 1.3, Rgb(150, 70, 130), kSilver, Rgb(130, 40, 40), true},
    };
    // Odd numbers face left, so each pair of files holds one figure for the left side and one for
    // the right.
    for (int32_t k = 0; k < 4; ++k)
        ok = WriteSampleFile(root, SafeFormat("rla\\fight\\fw%02d.rla", {k}),
                             AnimationBytes(FighterAnimation(generals[k], k % 2 == 1))) &&
             ok;
    // Soldiers: fs00..fs03 by the four soldier kinds of figure kind 0, fs04 / fs05 otherwise.
    const FigureLook soldiers[6] = {
        {64, 80, 0.9, Rgb(200, 80, 60), Rgb(120, 30, 20), Rgb(90, 60, 40), false},
        {64, 80, 0.9, Rgb(170, 60, 50), Rgb(230, 200, 120), Rgb(90, 60, 40), false},
        {64, 80, 0.9, Rgb(60, 110, 200), Rgb(20, 40, 110), Rgb(90, 60, 40), false},
        {64, 80, 0.9, Rgb(50, 90, 170), Rgb(230, 200, 120), Rgb(90, 60, 40), false},
        {64, 80, 0.9, Rgb(40, 140, 120), Rgb(20, 70, 60), Rgb(60, 60, 60), false},
        {64, 80, 0.9, Rgb(150, 90, 150), Rgb(70, 30, 70), Rgb(60, 60, 60), false},
    };
    // fs00/fs01 dress the right side's soldiers and face left; fs02/fs03 the left side's.
    const bool facingLeft[6] = {true, true, false, false, false, true};
    // The facing comes from its own table here, since the soldier files are not arranged in left
    // and right pairs as the generals are.
    for (int32_t k = 0; k < 6; ++k)
        ok = WriteSampleFile(root, SafeFormat("rla\\fight\\fs%02d.rla", {k}),
                             AnimationBytes(FighterAnimation(soldiers[k], facingLeft[k]))) &&
             ok;
    ok = WriteSampleFile(root, "rla\\fight\\bow0.rla", AnimationBytes(ArrowAnimation())) && ok;
    // The file number is the effect's index in kEffects, the number EffectIndex puts into a card's
    // effectName.
    for (int32_t e = 0; e < int32_t(std::size(kEffects)); ++e)
        ok = WriteSampleFile(root, SafeFormat("rla\\fight\\ef%02d.rla", {e}), AnimationBytes(EffectAnimation(e))) && ok;
    return ok;
}

// --- the battle HUD ---------------------------------------------------------------------

Sprite Block(Tag id, int32_t w, int32_t h, uint16_t colour, int32_t x, int32_t y, int32_t alpha = 32)
{
    // Opacity runs to 32, which is solid. Calls that pass 1 make an almost clear rectangle whose
    // use is to carry a position and size for something else.
    Canvas c(w, h);
    c.Rect(0, 0, w, h, colour, alpha);
    return c.ToSprite(id, x, y);
}

// A framed caption on a shaded ground. The 24-pixel text is centred in height by (h - 24) / 2, so
// h should be at least 24: 36 leaves 6 above it and 80 leaves 28.
Sprite Banner(const UnifontGlyphs& font, Tag id, std::string_view caption, uint16_t colour, int32_t x, int32_t y,
              int32_t w = 120, int32_t h = 36)
{
    Canvas c(w, h);
    VerticalGradient(c, 0, 0, w, h, Shade(colour, 120), Shade(colour, 70));
    Frame(c, 0, 0, w, h, 2, Rgb(240, 220, 150));
    OutlinedText(c, font, w / 2, (h - 24) / 2, caption, 24, Rgb(255, 250, 230), Rgb(30, 20, 10));
    return c.ToSprite(id, x, y);
}

bool WriteBattleHud(const std::filesystem::path& root, const UnifontGlyphs& font)
{
    // Gathers sprites, labels and widgets in one menu. Labels and widgets refer to sprites by tag,
    // so a changed tag has to be changed at both ends.
    MenuFileData menu;
    menu.backgroundId = "戰板"_tag;
    std::vector<Sprite>& sprites = menu.sprites;
    {
        Canvas panel(800, 160);
        VerticalGradient(panel, 0, 0, 800, 160, Rgb(92, 60, 36), Rgb(48, 30, 18));
        Frame(panel, 0, 0, 800, 160, 3, Rgb(200, 160, 90));
        for (int32_t side = 0; side < 2; ++side) {
            // Panel coordinates: the panel is placed at y 440, so these frames begin at 450 on the
            // screen, where the portrait anchors stand, and both are 100 by 130.
            const int32_t x0 = side == 0 ? 10 : 690;
            panel.Rect(x0, 10, x0 + 100, 140, Rgb(30, 20, 14));
            Frame(panel, x0, 10, x0 + 100, 140, 2, Rgb(220, 190, 120));
        }
        sprites.push_back(panel.ToSprite("戰板"_tag, 0, 440));
    }
    const uint16_t kLeft = Rgb(40, 90, 190), kRight = Rgb(190, 50, 40);
    // Portrait anchors, inside the two frames.
    sprites.push_back(Block("pl00"_tag, 100, 130, 0, 10, 450, 1));
    sprites.push_back(Block("pr00"_tag, 100, 130, 0, 690, 450, 1));
    // Gauges, life bars.
    for (int32_t side = 0; side < 2; ++side) {
        const int32_t x = side == 0 ? 120 : 500;
        const char a = 't', b = side == 0 ? 'l' : 'r';
        // The third digit pair tells the layers of one gauge apart: 00 the dark ground, 01 the
        // light bar over the same area, and 02 a bar inset by two pixels on all sides, 176 by 12.
        sprites.push_back(Block(MakeTag(uint8_t(a), uint8_t(b), '0', '0'), 180, 16, Rgb(70, 50, 30), x, 540));
        sprites.push_back(Block(MakeTag(uint8_t(a), uint8_t(b), '0', '1'), 180, 16, Rgb(255, 230, 120), x, 540));
        sprites.push_back(Block(MakeTag(uint8_t(a), uint8_t(b), '0', '2'), 176, 12, Rgb(250, 170, 30), x + 2, 542));
        sprites.push_back(Block(side == 0 ? "生00"_tag : "生01"_tag, 180, 10, side == 0 ? kLeft : kRight, x, 524));
    }
    // Banners of the formations, the duel and the beaten sides.
    for (int32_t f = 0; f < kFightFormations; ++f) {
        const std::string name = big5::ToUtf8(B5(kFormationNames[f]));
        // The formation is the third character and the side the fourth: formation 3 is "ar30" on
        // the left and "ar31" on the right. One digit is enough only while there are at most ten
        // formations.
        sprites.push_back(Banner(font, MakeTag('a', 'r', uint8_t('0' + f), '0'), name, kLeft, 10, 8));
        sprites.push_back(Banner(font, MakeTag('a', 'r', uint8_t('0' + f), '1'), name, kRight, 670, 8));
    }
    sprites.push_back(Banner(font, "單l0"_tag, "單挑", kLeft, 10, 8));
    sprites.push_back(Banner(font, "單r0"_tag, "單挑", kRight, 670, 8));
    sprites.push_back(Banner(font, "敗l0"_tag, "敗", Rgb(80, 80, 80), 10, 8));
    sprites.push_back(Banner(font, "敗r0"_tag, "敗", Rgb(80, 80, 80), 670, 8));
    // Taunt balloons.
    for (int32_t side = 0; side < 2; ++side) {
        Canvas c(330, 96);
        c.Ellipse({165, 44}, 162, 42, Rgb(255, 252, 240));
        // The tail points down and outward, to the left on the left balloon and to the right on
        // the other, toward the side that speaks.
        c.Polygon({{side == 0 ? 60.0 : 270.0, 70}, {side == 0 ? 90.0 : 240.0, 76}, {side == 0 ? 40.0 : 290.0, 95}},
                  Rgb(255, 252, 240));
        sprites.push_back(c.ToSprite(side == 0 ? "對l0"_tag : "對r0"_tag, side == 0 ? 40 : 430, 56));
    }
    // Label anchors.
    struct LabelSpec {
        Tag id;
        int32_t x, y;
        const char* text;
    };
    // The two columns stand 380 apart, at 122 and 502. The rank label serves both with one text,
    // its tab position of 380 being that same distance.
    const LabelSpec labels[] = {
        {"名左"_tag, 122, 452, "%s"},   {"名右"_tag, 502, 452, "%s"},     {"主左"_tag, 122, 474, "主公 %s"},
        {"主右"_tag, 502, 474, "主公 %s"}, {"官階"_tag, 122, 496, "%s~tpos 380,0~%s"},
        {"武藝"_tag, 318, 452, "%3d 武 %-3d"}, {"防禦"_tag, 318, 472, "%3d 防 %-3d"}, {"箭術"_tag, 318, 492, "%3d 箭 %-3d"},
        {"才智"_tag, 318, 512, "%3d 智 %-3d"}, {"生命"_tag, 318, 532, "%3d 命 %-3d"}, {"士兵"_tag, 318, 552, "%3d 兵 %-3d"},
    };
    for (const LabelSpec& label : labels) {
        // Numbers the anchors by the labels already stored, "LB00" to "LB10", so it must be worked
        // out before the label is pushed.
        const Tag anchor = MakeTag('L', 'B', uint8_t('0' + menu.labels.size() / 10), uint8_t('0' + menu.labels.size() % 10));
        // A label takes its place from a sprite, so each one gets a nearly clear single pixel at
        // its coordinates.
        sprites.push_back(Block(anchor, 1, 1, 0, label.x, label.y, 1));
        menu.labels.push_back({label.id, anchor, label.id == "士兵"_tag ? 0 : 1,
                               B5(std::string("~font c002~~frgb 255,240,200~~srgb 1,1,1~~spos 1,1~") + label.text)});
    }
    // Indicator widgets: shown in the battle kind they name.
    const auto indicator = [&](Tag name, const char* caption, int32_t x) {
        // Keeps the caption's first character and adds "s0", so the three captions need different
        // first characters to get different faces.
        const Tag face = MixedTag(name, 's', '0');
        sprites.push_back(Banner(font, face, caption, Rgb(120, 90, 40), 0, 0, 80, 28));
        MenuWidget widget = MakeMenuWidget(name, kWidgetPush, x, 410, face, {face, face, face, 0});
        // Starts out disabled, so it has to be enabled before it counts.
        widget.state = kWidgetDisabled;
        menu.widgets.push_back(widget);
    };
    indicator("作戰"_tag, "作戰", 300);
    indicator("士兵"_tag, "士兵", 420);
    // Faces are 80 wide, so this place at 360 overlaps both the one from 300 to 380 and the one
    // from 420 to 500; it relies on the duel being a separate battle kind.
    indicator("單挑"_tag, "單挑", 360);
    // Card slots: the engine draws the icons; the widgets give the places.
    sprites.push_back(Block("slot"_tag, 56, 76, Rgb(20, 14, 10), 0, 0));
    // The icons are the choice panel's small cards (56 x 76): they stand in a
    // row on each side at the foot of the battlefield, above the panel.
    for (int32_t n = 0; n < 10; ++n) {
        // Slots 0 to 4 start at 20 and slots 5 to 9 at 600, in steps of 36. As a slot is 56 wide,
        // neighbours overlap by 20; the last ends at 744 + 56 = 800, and the row's foot at 436
        // clears the panel at 440.
        const int32_t x = (n < 5 ? 20 : 600) + (n % 5) * 36;
        MenuWidget widget = MakeMenuWidget(MixedTag("小00"_tag, char('0' + n / 10), char('0' + n % 10)), kWidgetPush, x, 360,
                                           "slot"_tag);
        menu.widgets.push_back(widget);
    }
    // A nearly clear area of the same 120 by 170 as the large gold-card pictures, shared by the
    // two widgets that follow.
    sprites.push_back(Block("big0"_tag, 120, 170, 0, 0, 0, 1));
    menu.widgets.push_back(MakeMenuWidget("大00"_tag, kWidgetPush, 20, 180, "big0"_tag));
    menu.widgets.push_back(MakeMenuWidget("大01"_tag, kWidgetPush, 660, 180, "big0"_tag));
    for (MenuWidget& widget : menu.widgets) {
        if (widget.name == "大00"_tag || widget.name == "大01"_tag)
            widget.state = kWidgetDisabled;
    }
    // Winner banners: one per lord, then the draw.
    for (int32_t k = 0; k <= kLordCount; ++k) {
        // The index equal to kLordCount is the draw and is tested first, so kLordCodes is never
        // read past its end.
        const std::string caption = k < kLordCount ? big5::ToUtf8(TagToString(kLordCodes[k])) + " 勝利" : "平手";
        // Face and widget get separate tags with the same number, "wb" for the picture and "wa"
        // for the widget. At 320 wide and x 240 the banner is centred on an 800-pixel screen.
        const Tag face = Numbered('w', 'b', k);
        sprites.push_back(Banner(font, face, caption, Rgb(150, 30, 30), 0, 0, 320, 80));
        MenuWidget widget = MakeMenuWidget(Numbered('w', 'a', k), kWidgetPush, 240, 160, face, {face, face, face, 0});
        widget.state = kWidgetDisabled;
        menu.widgets.push_back(widget);
    }
    return WriteSampleFile(root, "menu\\m750.menu", MenuFileBytes(menu));
}

// The gold-card pictures, for a set that has none yet: the icons "ih00".."ih34",
// the large pictures by key Tag and the step figures "pb00".."pb11".
bool WriteGoldCardPictures(const std::filesystem::path& root, const UnifontGlyphs& font)
{
    // Draws an icon and a large picture for each of the 35 cards, with the card number as text,
    // and puts them with the twelve step figures into one collection.
    std::vector<Sprite> sprites;
    for (int32_t n = 0; n < 35; ++n) {
        const uint16_t colour = Hsv(n * 10, 70, 85);
        Canvas icon(32, 44);
        VerticalGradient(icon, 0, 0, 32, 44, Shade(colour, 120), Shade(colour, 70));
        Frame(icon, 0, 0, 32, 44, 2, Rgb(250, 220, 90));
        CentredText(icon, font, 16, 14, std::to_string(n), 16, Rgb(255, 255, 255));
        sprites.push_back(icon.ToSprite(Numbered('i', 'h', n)));
        Canvas large(120, 170);
        VerticalGradient(large, 0, 0, 120, 170, Shade(colour, 120), Shade(colour, 60));
        Frame(large, 0, 0, 120, 170, 4, Rgb(250, 220, 90));
        CentredText(large, font, 60, 70, "金卡 " + std::to_string(n), 24, Rgb(255, 255, 255));
        // The tag equals the kind that SampleBattleCards gives the card of the same number.
        sprites.push_back(large.ToSprite(Numbered('g', 'c', n)));
    }
    for (int32_t n = 0; n < 12; ++n) {
        Canvas figure(40, 40);
        figure.Ellipse({20, 20}, 18, 18, Rgb(250, 220, 90));
        // The tags count from 0 but the figures shown count from 1, so "pb00" reads 1 and "pb11"
        // reads 12.
        CentredText(figure, font, 20, 8, std::to_string(n + 1), 24, Rgb(60, 30, 10));
        sprites.push_back(figure.ToSprite(Numbered('p', 'b', n)));
    }
    return WriteSampleFile(root, "rlc\\Card\\cardg.RLC", PictureCollectionBytes(sprites));
}

}  // namespace

// Needs no font, so the four tables can be written even where Unifont is not installed. All four
// are attempted, and one failure makes the result false.
bool WriteSampleFightTables(const std::filesystem::path& root)
{
    bool ok = WriteSampleFile(root, "data\\fight\\fight.csc", FightOrdersScript(SampleFightOrders()));
    ok = WriteSampleFile(root, "data\\fight\\arrdef.csc", FormationsScript(SampleFormations())) && ok;
    ok = WriteSampleFile(root, "data\\Fight\\array.csc", FormationGridsScript(SampleFormationGrids())) && ok;
    ok = WriteSampleFile(root, "data\\fight\\i_card2.csc", BattleCardsScript(SampleBattleCards())) && ok;
    return ok;
}

// Writes everything for the fight below root. False means either that the font could not be
// loaded, in which case nothing has been written, or that some file failed while the rest were
// still attempted.
bool WriteSampleFight(const std::filesystem::path& root)
{
    UnifontGlyphs font;
    if (!font.Load(kUnifontHexFile))
        return false;
    bool ok = WriteSampleFightTables(root);
    ok = WriteSampleFile(root, "data\\fight\\fTalk.csc", TauntsScript(SampleTaunts())) && ok;
    ok = WriteFightSounds(root) && ok;
    for (int32_t n = 0; n < 5; ++n) {
        const Sprite scene = Scene(n);
        // The braces pass a view of one sprite, not a copy, so scene has to stay alive until the
        // bytes are made.
        ok = WriteSampleFile(root, SafeFormat("rlc\\fight\\scene%02d.RLC", {n}), PictureCollectionBytes({&scene, 1})) && ok;
    }
    ok = WriteFightAnimations(root) && ok;
    ok = WriteBattleHud(root, font) && ok;
    std::error_code error;
    // An existing collection is kept as it is. With an error code exists does not throw but
    // answers false, so if the check itself fails the pictures are written.
    if (!std::filesystem::exists(root / "rlc" / "Card" / "cardg.RLC", error))
        ok = WriteGoldCardPictures(root, font) && ok;
    return ok;
}

}  // namespace content
