/// The life cycle of what a battle's holders own. Holders are reused, so a widget sees many battles.
#pragma once

namespace Zorlo {

class IHolderWidget {
public:
    virtual ~IHolderWidget() = default;

    /// A battle starts on the holder.
    virtual void DoBegin() = 0;
    virtual void DoEnd() = 0;
};

/// A widget that serves a solo performance.
class IHolderWidgetMove {
public:
    virtual ~IHolderWidgetMove() = default;

    /// The solo has ended: the widget hands its content to its everyday counterpart.
    virtual void MoveToNormalHolder() = 0;
};

}  // namespace Zorlo
