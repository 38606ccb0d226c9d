#pragma once

class Database;
class MatchCombo;

// The category and sub-category drop-downs of the inventory report windows.
namespace CategoryLists {

// Every category but Service, by name.
void fillCategories(const Database& db, MatchCombo* categories);
// The sub-categories of the category chosen (none while none is), the sub-category text emptied.
void followCategory(const Database& db, const MatchCombo* categories, MatchCombo* subCategories);

} // namespace CategoryLists
