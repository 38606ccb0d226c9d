#pragma once

class QWidget;

// Esc pressed while a list is open is the list's: a drop-down's list, a completer's, a calendar
// or a pick list under its box closes (as its own Esc says) and the key goes no further. Qt offers
// Esc to a window's shortcuts even while one of its drop-downs is open, so a Cancel bound to Esc
// threw away what was being entered when the user only meant to close the list.
namespace OpenLists {

// From now on, in every window, an open list takes Esc before the window's own shortcuts: the
// key goes to the list. Called once at start-up; further calls change nothing.
void claimEsc();

// Marks a list that floats under its box within the window (a pick list); it counts as open
// while it shows.
void markPickList(QWidget* list);

// Whether a list is open that Esc pressed in `focus` belongs to: a popup (drop-down list,
// completer, calendar, menu) or a pick list showing in focus's window.
bool isOpen(const QWidget* focus);

} // namespace OpenLists
