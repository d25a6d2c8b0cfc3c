// The screen engine every screen embeds: a screen file's widgets, labels and sprites.
// Only the name stands here so far; the class is filled in later.
#pragma once

class CMenuScreen {
public:
    virtual ~CMenuScreen() = default;
};
