/*
 * Unpacks a Tag from its low byte up, ending at a zero byte.
 */
#include "base/tag.h"

std::string TagToString(Tag tag)
{
    std::string s;
    for (int i = 0; i < 4; ++i) {
        char c = char(TagByte(tag, i));
        if (c == 0)
            break;
        s.push_back(c);
    }
    return s;
}
