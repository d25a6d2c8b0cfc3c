/*
 * Copy construction runs the default member initialisers and then the assignment, so a field added
 * to the record is copied only if the assignment lists it.
 */
#include "game/item_record.h"

CItemRecord::CItemRecord(const CItemRecord& other)
{
    *this = other;
}

CItemRecord& CItemRecord::operator=(const CItemRecord& other)
{
    m_id = other.m_id;
    m_attribute = other.m_attribute;
    m_maxWear = other.m_maxWear;
    m_wear = other.m_wear;
    m_price = other.m_price;
    m_number = other.m_number;
    m_value = other.m_value;
    m_chance = other.m_chance;
    m_present = other.m_present;
    m_name = other.m_name;
    m_kind = other.m_kind;
    m_text = other.m_text;
    return *this;
}
