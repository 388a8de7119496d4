/*
 * Both strings start empty and are released with the item.
 */
#include "DataItem.h"

CDataItem::CDataItem() = default;
CDataItem::~CDataItem() = default;
