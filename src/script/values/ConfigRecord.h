/// A record of the config tables as a script value, such as the parameters that a skill hands to its buffs.
#pragma once

#include "script/values/Boxed.h"

namespace google::protobuf {
class Message;
}

namespace Zorlo {

using ConfigRecord = std::shared_ptr<const google::protobuf::Message>;

/// Null for a null record.
inline ObjectRef BoxRecord(ConfigRecord record) { return record ? Box(std::move(record)) : nullptr; }

/// Null unless the object is a boxed record of that class.
template <class Record>
const Record* UnboxRecord(const ScriptReferent* object) {
    const ConfigRecord* record = Unbox<ConfigRecord>(object);
    return record ? dynamic_cast<const Record*>(record->get()) : nullptr;
}

}  // namespace Zorlo
