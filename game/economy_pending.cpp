// Least forms of economy formulas whose rules are filled in with the economy.
#include "game/economy.h"

int32_t SumDistrictLevels(int32_t, int32_t) { return 0; }
int32_t GetShopPrice(int32_t, int32_t) { return 0; }
int32_t GetShopToll(int32_t, int32_t) { return 0; }
