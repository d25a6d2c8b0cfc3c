#include "app/settings.h"

SystemSettings g_settings;
