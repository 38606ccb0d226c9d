#pragma once

#include "shell/WindowRegistry.h"

#include <QList>
#include <QString>

// The main window's menus as data: every entry of every menu array with its index, caption
// (access-key marks included, "&&" for a literal "&"), the test that runs first and what it
// brings up. The main window builds its menu bar from this and routes clicks through it.
namespace MenuMap {

// What runs before the entry acts.
enum class Guard {
    None,      // every user
    Right,     // the rights check of rightId
    AdminOnly, // administrator only; an operator gets adminMessage
    Welcome,   // the welcome right as read when the main window loaded (AppWelcome)
};

enum class Action {
    None,    // separators, "&Currency", "&Jobs": nothing happens
    Window,  // brings up window, as a child or a modal dialog (how)
    Submenu, // opens the submenu array named by submenu
    Welcome, // shows the welcome window
    BackUp,  // starts the back-up program and closes the main window
    Exit,    // closes the main window through its normal close
};

struct Entry
{
    int index = 0;
    QString caption; // "-" for a separator
    Guard guard = Guard::None;
    int rightId = 0;
    QString adminMessage;
    Action action = Action::None;
    QString window;
    WindowRegistry::Kind how = WindowRegistry::Kind::Modal;
    QString submenu; // array name of the submenu

    bool isSeparator() const { return caption == QLatin1String("-"); }
};

struct Menu
{
    QString array;      // control array: "Gen", "Maintain", ...
    QString objectName; // the menu's own name: "General", "Main", ...
    QString caption;
    QString parentArray; // empty for a top-level menu
    QList<Entry> entries;
};

// Every menu: the seven top-level menus in menu-bar order, then the two report submenus.
const QList<Menu>& menus();
const Menu* menu(const QString& array);
const Entry* entry(const QString& array, int index);

// The objectName of an entry's action: the array name, '_' and the index ("Maintain_10").
QString actionName(const QString& array, int index);

} // namespace MenuMap
