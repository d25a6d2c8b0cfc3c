// The lottery: tickets, the jackpot and the drawings.
// Only the name stands here so far; the class is filled in later.
#pragma once

class CLottery {
public:
    virtual ~CLottery() = default;
};
