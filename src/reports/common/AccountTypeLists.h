#pragma once

class Database;
class MatchCombo;

// The main type and sub type drop-downs of the reports that take accounts by their type: the
// main list offers every main type with its nature, the sub list the sub types of the main
// type matched, by name.
namespace AccountTypeLists {

// Throws DbError.
void fillMain(const Database& db, MatchCombo* main);
// Refills the sub list for the main type now matched (keeps it when none is) and clears what
// it shows. Throws DbError.
void followMain(const Database& db, const MatchCombo* main, MatchCombo* sub);

} // namespace AccountTypeLists
