/// One table's rows by key, in the order of the file.
#pragma once

#include <memory>

#include "framework/core/containers/XMap.h"

namespace Zorlo::Config {

/// A row shares the ownership of its whole file, so whoever keeps one can read it after a reload.
template <class Row>
using RowPtr = std::shared_ptr<const Row>;

template <class Key, class Row>
class Table : public XMap<Key, RowPtr<Row>> {
public:
    /// Null for a missing key, where the indexer throws. Copy the pointer to keep the row.
    const RowPtr<Row>& TryGetValue(Key key) const {
        const RowPtr<Row>* row = this->Find(key);
        return row ? *row : kNoRow;
    }

private:
    static inline const RowPtr<Row> kNoRow;
};

}  // namespace Zorlo::Config
