#pragma once

// The stamp of the data layer's sources this program was built from: two builds with one stamp
// make the same kept tables, indexes and triggers.
namespace SchemaStamp {
const char* sources();
} // namespace SchemaStamp
