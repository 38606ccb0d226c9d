#pragma once

#include "documents/common/FindSpec.h"

// The Find window of each document type, as a table.
namespace FindSpecs {
const FindSpec& saleInvoices();
const FindSpec& generalJournal();
} // namespace FindSpecs
