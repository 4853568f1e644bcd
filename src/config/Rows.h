/// Declares the rows and roots without defining them. To read a row's fields, include its family's header
/// from config/proto/, and do that in a source file: each costs seconds to compile.
#pragma once

#include "config/TableList.h"

namespace google::protobuf {
class Message;
template <class Element>
class RepeatedPtrField;
}  // namespace google::protobuf

namespace Zorlo::Config {

class ConfigDatabase;
class LanguageDatabase;

#define ZORLO_DECLARE_ROW(Name, ...) class Cfg##Name;
ZORLO_CONFIG_TABLES(ZORLO_DECLARE_ROW)
ZORLO_LANGUAGE_TABLES(ZORLO_DECLARE_ROW)
#undef ZORLO_DECLARE_ROW

enum ECRelationShip : int;

template <class Row>
using RowList = google::protobuf::RepeatedPtrField<Row>;

}  // namespace Zorlo::Config
