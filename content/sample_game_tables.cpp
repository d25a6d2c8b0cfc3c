/*
 * Builds the sample rule tables in memory as records and stores them as script files below a root
 * folder. WriteSampleGameTables drives it: builder functions fill vectors of records, the script
 * functions turn those into bytes, and WriteFile puts the bytes on disk. Texts go through B5 on
 * the way into a record, so records hold Big5 while the literals here are UTF-8. Varied figures
 * come from Pick and Mix, which depend on nothing but their seed; SampleWarriorNames can therefore
 * rebuild the warriors separately and get the same names in the same order.
 */
#include "content/sample_game_tables.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "base/big5.h"
#include "content/game_tables_writer.h"
#include "content/script_writer.h"
#include "game/lord_codes.h"

namespace content {

namespace {

// Sample texts are written here in UTF-8 and stored as Big5.
std::string B5(std::string_view utf8)
{
    return big5::FromUtf8(utf8);
}

// A Tag of two ASCII letters and a two-digit number ("wp07").
Tag NumberedTag(const char* letters, int32_t n)
{
    // Only the last two digits of n survive: 7 gives "07" and 51 gives "51", but 100 would give
    // "00" again. A catalogue under one pair of letters must therefore stay at 100 items or fewer
    // to keep its ids distinct.
    return MakeTag(uint8_t(letters[0]), uint8_t(letters[1]), uint8_t('0' + n / 10 % 10), uint8_t('0' + n % 10));
}

// A fixed hash, so the sample figures are the same on every build.
uint32_t Mix(uint32_t a)
{
    // Each step can be undone (a shift folded in by XOR, a multiplication by an odd number modulo
    // 2^32), so two different seeds never give the same result. Zero stays zero. Changing a shift
    // or a factor changes the warriors' figures and names.
    a ^= a >> 16;
    a *= 0x7FEB352Du;
    a ^= a >> 15;
    a *= 0x846CA68Bu;
    a ^= a >> 16;
    return a;
}

// Draws a number from low to high, both ends included; the same seed gives the same number. With
// 65 and 90 the remainder runs from 0 to 25, so the result runs from 65 to 90. high must not be
// below low: at low - 1 the divisor would be zero.
int32_t Pick(uint32_t seed, int32_t low, int32_t high)
{
    return low + int32_t(Mix(seed) % uint32_t(high - low + 1));
}

// --- item catalogues ---------------------------------------------------------------

struct CatalogueSpec {
    const char* kind;                  // the kind word
    std::vector<const char*> tiers;    // name prefixes, cheapest first
    std::vector<const char*> nouns;    // one per item of a tier
    // May be shorter than nouns, since the index wraps around, but must not be empty.
    std::vector<const char*> attributes;  // Tag per noun
    const char* idLetters;
    // Also becomes the item's starting wear, so items begin unworn.
    int32_t maxWear;
    int32_t basePrice, tierPrice;
    int32_t baseValue, tierValue;      // bonus; negative for fatigue pills
    const char* text;
};

// Makes one item per pair of tier and noun, tier by tier, so the number is tier * nouns + k. For
// the weapons, tier 2 and noun 1 give number 9, id "wp09", name "鐵刀", price 100 + 2 * 150 + 10 =
// 410, value 2 + 2 * 2 = 6 and chance 90 - 12 = 78. Inserting a tier or a noun renumbers the items
// behind it and changes their ids.
std::vector<CItemRecord> Catalogue(const CatalogueSpec& spec)
{
    std::vector<CItemRecord> items;
    int32_t perTier = int32_t(spec.nouns.size());
    for (int32_t tier = 0; tier < int32_t(spec.tiers.size()); ++tier) {
        for (int32_t k = 0; k < perTier; ++k) {
            CItemRecord item;
            int32_t n = tier * perTier + k;
            item.m_number = n;
            item.m_id = NumberedTag(spec.idLetters, n);
            item.m_name = B5(std::string(spec.tiers[tier]) + spec.nouns[k]);
            item.m_kind = B5(spec.kind);
            item.m_maxWear = spec.maxWear;
            item.m_wear = spec.maxWear;
            item.m_price = spec.basePrice + tier * spec.tierPrice + k * 10;
            // With a single attribute the index is 0 for each noun, so all of them share it; with
            // four attributes and four nouns they pair up by position.
            item.m_attribute = TagFromBytes(B5(spec.attributes[size_t(k) % spec.attributes.size()]));
            // The value depends on the tier alone; within a tier the nouns differ in price by 10
            // but not in strength.
            item.m_value = spec.baseValue + tier * spec.tierValue;
            item.m_text = B5(spec.text);
            // Dearer tiers are rarer. Tier 12, the last of a thirteen-tier list, still has 90 - 72
            // = 18; the floor of 10 takes hold from tier 14 on and keeps the chance from reaching
            // zero or below.
            item.m_chance = std::max(10, 90 - tier * 6);
            items.push_back(item);
        }
    }
    return items;
}

std::vector<CItemRecord> WeaponsAndBows()
{
    std::vector<CItemRecord> weapons = Catalogue({
        "武器",
        {"木", "銅", "鐵", "鋼", "精鋼", "青鋒", "寒光", "烈焰", "玄鐵", "紫電", "龍紋", "天雷", "霸王"},
        {"劍", "刀", "槍", "戟"},
        {"武增"},
        "wp", 100, 100, 150, 2, 2,
        "武器，裝備後提升武藝。||耐久 %d　估價 %d 兩",
    });
    std::vector<CItemRecord> bows = Catalogue({
        "弓箭",
        {"竹", "角", "鐵胎", "長", "強", "連珠", "追風", "落日", "穿雲", "神臂"},
        {"弓", "弩", "箭"},
        {"箭增"},
        "bw", 100, 120, 160, 2, 2,
        "弓箭，裝備後提升箭術。||耐久 %d　估價 %d 兩",
    });
    // The bows come from a catalogue of their own, so their numbers start again at 0 behind the 52
    // weapons. In the joined list it is the id letters, "wp" or "bw", that keep the entries apart.
    weapons.insert(weapons.end(), bows.begin(), bows.end());
    return weapons;
}

std::vector<CItemRecord> Goods()
{
    // Four attributes stand against four nouns, so armour and shield share the first kind while
    // helmet and boots get one each.
    return Catalogue({
        "裝備",
        {"布", "皮", "藤", "銅", "鐵", "鎖子", "魚鱗", "明光", "山文", "金絲", "玄武", "麒麟", "龍鱗"},
        {"甲", "盾", "盔", "靴"},
        {"防增", "防增", "統增", "鬥增"},
        // Armour does not wear out: its durability is -1.
        "gd", -1, 80, 120, 1, 1,
        "護身裝備，提升能力。||售價 %d 兩",
    });
}

std::vector<CItemRecord> Works()
{
    return Catalogue({
        "貴裝",
        {"粗", "素", "雅", "精", "古", "秘傳", "名家", "御製", "傳世", "稀世", "絕世", "無雙", "神品"},
        {"兵書", "玉佩", "官印", "算盤"},
        {"才增", "魅增", "政增", "商增"},
        "wk", 100, 150, 200, 1, 1,
        "珍貴之物，持有者能力提升。||耐久 %d　估價 %d 兩",
    });
}

std::vector<CItemRecord> Pills()
{
    std::vector<CItemRecord> pills = Catalogue({
        "藥丸",
        {"回春", "止血", "大補", "龍虎", "還魂", "九轉", "養氣", "清心", "醒神"},
        {"丹", "散", "丸"},
        {"生命"},
        "pl", 0, 60, 40, 20, 15,
        "服用後恢復元氣。||售價 %d 兩",
    });
    // The last three kinds ease fatigue instead of restoring life.
    for (size_t i = 18; i < pills.size(); ++i) {
        // Index 18 is tier 6 times three nouns, so this covers the last three prefixes. Adding a
        // tier or a noun to the list above moves that border, and the 18 must move with it.
        pills[i].m_attribute = "疲勞"_tag;
        // Replaces the catalogue's tier value with one that grows per pill: -20 for pill 18, -28
        // for pill 19, down to -84 for pill 26. The cast to a signed type comes before the minus,
        // because negating the unsigned i would wrap around.
        pills[i].m_value = -int32_t(20 + (i - 18) * 8);
    }
    return pills;
}

// The service shops' offers by script, each kind text the shop's sub-kind.
std::vector<std::pair<const char*, std::vector<CItemRecord>>> Services()
{
    // Each shop has three tiers and one noun, hence three offers. The hotel's base and step are
    // both negative, which gives -20, -40 and -60 fatigue at prices 20, 50 and 80. The paths mix
    // upper and lower case, which matters on a file system that tells them apart.
    return {
        {"data/item/i_army.csc", Catalogue({"軍機", {"兵法", "陣法", "韜略"}, {"研習"}, {"統增"}, "sa", 0, 120, 120, 1, 1,
                                            "研習用兵之道，統率增加。||價錢 %d 兩"})},
        {"data/item/i_hospital.csc", Catalogue({"回春", {"推拿", "針灸", "藥浴"}, {"療傷"}, {"生命"}, "sh", 0, 40, 60, 30,
                                                40, "調養傷勢，恢復生命。||價錢 %d 兩"})},
        {"data/item/i_hotel.csc", Catalogue({"客棧", {"通舖", "客房", "上房"}, {"歇息"}, {"疲勞"}, "si", 0, 20, 30, -20,
                                             -20, "好好歇息，消除疲勞。||價錢 %d 兩"})},
        {"data/item/i_playfield.csc", Catalogue({"校場", {"基礎", "進階", "精英"}, {"操練"}, {"武增"}, "sp", 0, 80, 100,
                                                 1, 1, "在校場操練，武藝增加。||價錢 %d 兩"})},
        {"data/item/I_SCHOOL.CSC", Catalogue({"學堂", {"蒙學", "經學", "策論"}, {"講習"}, {"才增"}, "ss", 0, 80, 100, 1,
                                              1, "聽先生講學，才智增加。||價錢 %d 兩"})},
        {"data/item/i_wineshop.csc", Catalogue({"酒店", {"濁酒", "清酒", "佳釀"}, {"一壺"}, {"鬥增"}, "sw", 0, 30, 50, 1,
                                                1, "把酒言歡，鬥志增加。||價錢 %d 兩"})},
    };
}

// --- cards ----------------------------------------------------------------------------

std::vector<CCardRecord> Cards()
{
    const char* colours[] = {"赤", "橙", "黃", "綠", "青", "藍", "紫"};
    const char* beasts[] = {"馬", "龍", "鶴", "虎", "鷹"};
    const char* stratagems[] = {
        "股市長紅", "股市重挫", "高利放款", "低利政策", "彩券保佑", "瘟疫蔓延", "盜取國庫", "火燒糧倉",
        "招撫流民", "增收賦稅", "開墾屯田", "大興土木", "拆毀城牆", "順手牽羊", "敲詐勒索", "策反士兵",
        "挖角名將", "再動一次", "原地停留", "天降甘霖", "乘勝追擊", "解甲歸田", "學習鶴翼", "學習魚鱗",
        "學習鋒矢", "學習偃月", "學習方圓", "學習長蛇", "反轉", "反制",
    };
    std::vector<CCardRecord> cards;
    // Seven colours times five beasts make the 35 cards: the colour changes every five cards, the
    // beast with every card. Card 12 is colour 2 and beast 2, "黃鶴卡", at price 440 and chance 68.
    for (int32_t n = 0; n < 35; ++n) {
        CCardRecord card;
        card.m_number = n;
        card.m_id = NumberedTag("gc", n);
        card.m_name = B5(std::string(colours[n / 5]) + beasts[n % 5] + "卡");
        card.m_kind = std::string(kCardGold);
        card.m_price = 200 + 20 * n;
        card.m_text = B5("移動卡，可照卡上步數前進。||價值 %d 兩");
        card.m_chance = 80 - n;
        cards.push_back(card);
    }
    // Numbers start again at 0 here, so a card is told apart by its kind or by its id, "gc" or
    // "sc". The count must match the thirty names above. Prices run from 500 to 1950 and chances
    // from 70 down to 41.
    for (int32_t n = 0; n < 30; ++n) {
        CCardRecord card;
        card.m_number = n;
        card.m_id = NumberedTag("sc", n);
        card.m_name = B5(stratagems[n]);
        card.m_kind = std::string(kCardStratagem);
        card.m_price = 500 + 50 * n;
        card.m_text = B5("計謀卡，在選擇階段使用。||價值 %d 兩");
        card.m_chance = 70 - n;
        cards.push_back(card);
    }
    return cards;
}

// --- warriors ---------------------------------------------------------------------------

// 192 different names: a surname and one or two given-name characters.
std::vector<std::string> WarriorNames(size_t count)
{
    const char* surnames[] = {"王", "李", "張", "劉", "陳", "楊", "黃", "趙", "吳", "周", "徐", "孫",
                              "馬", "朱", "胡", "郭", "何", "高", "林", "羅", "鄭", "梁", "謝", "宋"};
    const char* given[] = {"文", "武", "英", "傑", "雄", "信", "義", "仁", "德", "明", "忠", "勇", "智", "謙",
                           "安", "平", "遠", "誠", "剛", "烈", "風", "雲", "山", "川", "正", "光", "輝", "元",
                           "靖", "鵬", "飛", "豪", "秀", "華", "威", "勝", "昌", "達", "彥", "清"};
    // The lords' names go in first, so no generated warrior can be given one of them.
    std::set<std::string> used;
    for (Tag code : kLordCodes)
        used.insert(TagToString(code));
    std::vector<std::string> names;
    // Only reaching count ends the loop; a rejected name just moves on to the next i. count must
    // therefore stay well below the number of names the two lists can form. The first candidate is
    // "王文", as Mix(0) is 0 and picks the first given name.
    for (uint32_t i = 0; names.size() < count; ++i) {
        const char* first = given[Mix(i) % std::size(given)];
        const char* second = given[Mix(i + 1000) % std::size(given)];
        std::string name = std::string(surnames[i % std::size(surnames)]) + first;
        // Every third candidate gets a single given-name character, and so does one whose two
        // draws hit the same entry. Comparing pointers is enough, since both come from the one
        // array.
        if (i % 3 != 0 && second != first)
            name += second;
        std::string big5Name = B5(name);
        // insert reports whether the name was new, so a duplicate is dropped here and the order of
        // first appearance is kept.
        if (used.insert(big5Name).second)
            names.push_back(big5Name);
    }
    return names;
}

// The first kLordCount ids are the lords, named by their codes; the other ids take the generated
// names in order. Lords draw from higher ranges. Origins go round the lords by id, which makes
// each lord his own origin, and ids from 152 on get "在野".
std::vector<CWarrior> Warriors()
{
    std::vector<std::string> names = WarriorNames(kWarriorCount - kLordCount);
    std::vector<CWarrior> warriors(kWarriorCount);
    for (int32_t id = 0; id < kWarriorCount; ++id) {
        CWarrior& w = warriors[id];
        bool lord = id < kLordCount;
        // Gives each warrior 64 seeds of his own, told apart below by fixed offsets. A new draw
        // needs an unused offset below 64, or it would repeat another draw of this warrior or the
        // next one.
        uint32_t seed = uint32_t(id) * 64;
        w.m_nId = id;
        // Three digits of the id, so warrior 7 has "w007". The hundreds digit is not reduced,
        // which holds for ids up to 999.
        w.m_portrait = MakeTag('w', uint8_t('0' + id / 100), uint8_t('0' + id / 10 % 10), uint8_t('0' + id % 10));
        w.m_strName = lord ? TagToString(kLordCodes[id]) : names[size_t(id - kLordCount)];
        // Two attributes are each warrior's strengths.
        int32_t strong1 = Pick(seed + 1, 0, kAttributeCount - 1);
        // May fall on the same attribute as the first draw; the warrior then has one strength,
        // raised once.
        int32_t strong2 = Pick(seed + 2, 0, kAttributeCount - 1);
        for (int32_t a = 0; a < kAttributeCount; ++a) {
            // The cap matters for lords: 90 + 15 would be 105 and becomes 99, while another
            // warrior reaches at most 80 + 15 = 95.
            int32_t value = lord ? Pick(seed + 10 + a, 65, 90) : Pick(seed + 10 + a, 30, 80);
            if (a == strong1 || a == strong2)
                value = std::min(99, value + 15);
            w.m_base[a] = value;
        }
        // An upper limit rather than a count, because two draws may hit the same formation and set
        // the same flag again.
        int32_t known = lord ? Pick(seed + 20, 3, 5) : Pick(seed + 20, 0, 3);
        for (int32_t f = 0; f < known; ++f)
            w.m_formations[Pick(seed + 30 + f, 0, kFormationCount - 1)] = 1;
        // Most warriors belong by origin to one of the lords; the last ones to none.
        w.m_originLord = id < 152 ? kLordCodes[id % kLordCount] : "在野"_tag;
        // The three kinds may repeat. Indices 0 to 18 refer to the same list of building kinds
        // that Stores goes through by row.
        for (int32_t v = 0; v < 3; ++v)
            w.m_volunteerKinds[v] = TagFromBytes(B5(kSampleBuildingKinds[Pick(seed + 40 + v, 0, 18)]));
    }
    return warriors;
}

// --- small tables --------------------------------------------------------------------------

// The fifteen stocks of "STOCK.CSC": two kept numbers, the name, a base
// price above its spread and the spread of the start price.
std::vector<uint8_t> StockScript()
{
    static constexpr struct {
        const char* name;
        int32_t base, spread;
    } kStocks[] = {
        {"江南絲綢", 120, 30}, {"北地皮貨", 80, 20},  {"漕運商行", 150, 40}, {"鹽鐵專賣", 300, 60},
        {"茶馬互市", 95, 25},  {"官窯瓷器", 210, 50}, {"西域香料", 60, 15},  {"錢塘米行", 45, 10},
        {"洛陽書坊", 70, 20},  {"蜀錦織造", 180, 45}, {"海運船行", 260, 70}, {"藥材總號", 110, 30},
        {"馬市牙行", 90, 20},  {"酒坊聯號", 55, 15},  {"兵器鑄造", 240, 60},
    };
    // The stream carries values one after another, so the order of the five calls below is the
    // row's layout. The first stock is written as 0, 100, its name, 120, 30.
    ScriptWriter out;
    for (int32_t i = 0; i < int32_t(std::size(kStocks)); ++i) {
        out.Int(i);
        out.Int(100 + i);
        out.Text(B5(kStocks[i].name));
        out.Int(kStocks[i].base);
        out.Int(kStocks[i].spread);
    }
    return out.Finish();
}

std::vector<CTitleEntry> Titles()
{
    // Names and fame costs are matched by position, and both lists hold ten entries, so kTitleRows
    // must not go beyond ten. Row 0 has 20 soldiers at no fame, row 9 has 200 at a cost of 250.
    const char* names[] = {"白身", "校尉", "都尉", "中郎將", "偏將軍", "裨將軍", "雜號將軍", "四征將軍", "四方將軍", "大將軍"};
    const int32_t fameCosts[] = {0, 10, 20, 40, 60, 90, 120, 160, 200, 250};
    std::vector<CTitleEntry> titles;
    for (int32_t i = 0; i < kTitleRows; ++i)
        // Soldiers by tens: a formation grid numbers fewer soldiers than thousands.
        titles.push_back({i, 0, B5(names[i]), 20 * (i + 1), fameCosts[i]});
    return titles;
}

std::vector<StoreRecord> Stores()
{
    struct Row {
        int32_t category, baseValue, performance;
        const char* gainKey;
        int32_t gain;
        const char* lossKey;
        int32_t payRate;
    };
    // Row i describes building kind i, so the order must follow kSampleBuildingKinds. If
    // kStoreRows grew without new rows here, the added ones would hold null keys, which B5 cannot
    // take.
    const Row rows[kStoreRows] = {
        {0, 30, 12, "統經", 8, "魅經", 30}, {3, 20, 10, "鬥經", 6, "商經", 25}, {3, 15, 12, "魅經", 6, "武經", 30},
        {0, 25, 10, "武經", 8, "才經", 25}, {1, 25, 10, "才經", 8, "武經", 25}, {2, 15, 14, "魅經", 6, "政經", 35},
        {0, 30, 12, "武經", 6, "商經", 30}, {2, 10, 15, "商經", 6, "統經", 40}, {2, 20, 12, "商經", 6, "鬥經", 35},
        {0, 25, 11, "防經", 6, "魅經", 30}, {1, 20, 11, "政經", 6, "鬥經", 30}, {2, 25, 13, "才經", 6, "防經", 35},
        {3, 35, 14, "魅經", 8, "統經", 40}, {3, 35, 13, "箭經", 8, "政經", 35}, {1, 40, 12, "政經", 8, "箭經", 30},
        {2, 45, 15, "商經", 8, "政經", 45}, {3, 40, 14, "鬥經", 8, "才經", 40}, {1, 40, 13, "政經", 6, "武經", 35},
        {0, 45, 12, "統經", 8, "商經", 30},
    };
    std::vector<StoreRecord> stores;
    for (int32_t i = 0; i < kStoreRows; ++i) {
        const Row& r = rows[i];
        StoreRecord s;
        s.m_nFirst = i;
        // The first twelve rows are ordinary shops and the rest special places; the split goes by
        // position alone, so a row inserted before it moves another across.
        s.m_firstTag = i < 12 ? "商店"_tag : "特場"_tag;
        s.m_buildingKind = TagFromBytes(B5(kSampleBuildingKinds[i]));
        s.m_nCategory = r.category;
        s.m_nBaseValue = r.baseValue;
        s.m_nPerformance = r.performance;
        s.m_workGainKey = TagFromBytes(B5(r.gainKey));
        s.m_nWorkGain = r.gain;
        s.m_workLossKey = TagFromBytes(B5(r.lossKey));
        s.m_nWorkLoss = 2;
        s.m_nWorkPayRate = r.payRate;
        stores.push_back(s);
    }
    return stores;
}

// Per action row: [kept, fame change, rating-point change].
const int32_t kFamous[kFamousRows * kFamousColumns] = {
    0, 5, 2,   // buying a place
    1, 3, 2,   // building a shop
    2, 2, 1,   // rebuilding an own shop
    3, 3, 1,   // upgrading an own building
    4, 0, 0,   //
    5, 5, 1,   // the city-governor panel (subtracted)
    6, 0, 0,   //
    7, 0, 0,   //
    8, 1, 0,   // a toll at another lord's place
    9, -1, 0,  // a stratagem card played
};

// Per row: [kept, total experience base, range, fatigue base, range, life base, range].
const int32_t kExpTired[kExpTiredRows * kExpTiredColumns] = {
    0, 8, 5, 10, 6, 0, 0,   // work at a building
    1, 5, 5, 3, 3, 0, 0,    // extra growth of training buildings
    2, 0, 0, 0, 0, 0, 0,    //
    3, 0, 0, 0, 0, 0, 0,    //
    4, 3, 3, 2, 3, 0, 0,    // posted in a city
    5, 0, 0, 0, 0, 0, 0,    //
    6, 2, 3, 3, 3, 0, 0,    // posted in another place
    7, 0, 0, -4, 3, 3, 3,   // every warrior: rest and recovery
};

std::vector<LevelEntry> Levels()
{
    // One figure per level row; the array takes its size from kLevelRows, so a row added there
    // without a figure here would need 0.
    const int32_t needed[kLevelRows] = {100, 200, 350, 550, 800, 1100, 1450, 1850, 999};
    std::vector<LevelEntry> levels;
    for (int32_t i = 0; i < kLevelRows; ++i)
        levels.push_back({i, needed[i]});
    return levels;
}

// Chance in percent of each next trend level; every row sums to 100.
const int32_t kStockTrends[kStockTrendLevels][kStockTrendLevels] = {
    {30, 25, 20, 13, 7, 3, 2},  {18, 28, 24, 15, 9, 4, 2},  {8, 18, 28, 24, 13, 6, 3}, {4, 10, 20, 32, 20, 10, 4},
    {3, 6, 13, 24, 28, 18, 8},  {2, 4, 9, 15, 24, 28, 18},  {2, 3, 7, 13, 20, 25, 30},
};

// Replaces an existing file. Binary mode keeps the script bytes as they are, without line-end
// conversion.
bool WriteFile(const std::filesystem::path& root, const char* relative, const std::vector<uint8_t>& bytes)
{
    std::filesystem::path path = root / relative;
    std::error_code ec;
    // The error code is not looked at, since a folder that could not be made shows up below: the
    // file then fails to open, the write does nothing and the stream tests false.
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
}

}  // namespace

// The position in the list is the warrior's id, lords first, and the names are Big5. Warriors() is
// built anew for each call.
std::vector<std::string> SampleWarriorNames()
{
    std::vector<std::string> names;
    for (const CWarrior& w : Warriors())
        names.push_back(w.m_strName);
    return names;
}

bool WriteSampleGameTables(const std::filesystem::path& root)
{
    std::vector<CItemRecord> goods = Goods();
    std::vector<CItemRecord> works = Works();
    std::vector<CItemRecord> pills = Pills();
    std::vector<CItemRecord> weapons = WeaponsAndBows();
    std::vector<CCardRecord> cards = Cards();
    std::vector<CWarrior> warriors = Warriors();
    std::vector<CTitleEntry> titles = Titles();
    std::vector<StoreRecord> stores = Stores();
    std::vector<LevelEntry> levels = Levels();
    // The &= below still calls WriteFile after a failure, so one file that cannot be written does
    // not keep the others from being written; the result is true only if each call succeeded.
    bool ok = true;
    ok &= WriteFile(root, "data/item/I_WEAPON.csc", ItemCatalogueScript(weapons));
    ok &= WriteFile(root, "data/item/I_GOODS.csc", ItemCatalogueScript(goods));
    ok &= WriteFile(root, "data/item/I_Work.csc", ItemCatalogueScript(works));
    ok &= WriteFile(root, "data/item/I_Pill.csc", ItemCatalogueScript(pills));
    ok &= WriteFile(root, "data/item/I_CARD.CSC", CardCatalogueScript(cards));
    // Services names the target path next to each list, so a new shop needs an entry there and
    // nothing here.
    for (const auto& [path, offers] : Services())
        ok &= WriteFile(root, path, ItemCatalogueScript(offers));
    ok &= WriteFile(root, "data/script/warrior.csc", WarriorTableScript(warriors));
    ok &= WriteFile(root, "data/script/TITLE.CSC", TitleTableScript(titles));
    ok &= WriteFile(root, "data/script/FAMOUS.CSC", IntegerTableScript(kFamous));
    ok &= WriteFile(root, "data/script/STORE.CSC", StoreTableScript(stores));
    ok &= WriteFile(root, "data/script/EXPTIRED.CSC", IntegerTableScript(kExpTired));
    ok &= WriteFile(root, "data/script/level.CSC", LevelTableScript(levels));
    ok &= WriteFile(root, "data/script/STOCKV.CSC", StockTrendTableScript(kStockTrends));
    ok &= WriteFile(root, "data/script/STOCK.CSC", StockScript());
    return ok;
}

}  // namespace content
