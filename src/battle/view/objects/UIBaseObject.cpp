#include "battle/view/objects/UIBaseObject.h"

#include "battle/view/objects/UIChiefObject.h"

namespace Zorlo {

UIBaseObject::UIBaseObject(UIHolder& holder) : m_holder(holder) {}

UIBaseObject::~UIBaseObject() = default;

}  // namespace Zorlo
