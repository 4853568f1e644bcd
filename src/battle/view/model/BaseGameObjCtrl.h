/// The component base of the controls that view objects drive unit models through.
#pragma once

#include "framework/core/facades/XBehaviour.h"

namespace Zorlo {

class BaseGameObjCtrl : public XBehaviour {};

}  // namespace Zorlo
