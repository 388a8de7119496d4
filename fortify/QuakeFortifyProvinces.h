// The 29 province groups of the town database, in the order of the province box and of the
// file's group index. Town records are found by province only when spelled exactly so.
#pragma once

inline constexpr const wchar_t* g_szQuakeProvinces[] = {
    L"首都和直辖市", L"河北省",     L"山西省",     L"内蒙自治区", L"辽宁省",     L"吉林省",
    L"黑龙江省",     L"江苏省",     L"浙江省",     L"安徽省",     L"福建省",     L"江西省",
    L"山东省",       L"河南省",     L"湖北省",     L"湖南省",     L"广东省",     L"广西自治区",
    L"海南省",       L"四川省",     L"贵州省",     L"云南省",     L"西藏自治区", L"陕西省",
    L"甘肃省",       L"青海省",     L"宁夏自治区", L"新疆自治区", L"港澳特区和台湾",
};
inline constexpr int QUAKE_PROVINCE_COUNT = sizeof(g_szQuakeProvinces) / sizeof(g_szQuakeProvinces[0]);
static_assert(QUAKE_PROVINCE_COUNT == 29);
