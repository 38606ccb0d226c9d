#pragma once

// Layouts name the fonts of the machine they were designed on ("Arial", "Century"...).
// install() maps those names to metric-compatible families present here, so that text
// keeps its designed width. Called once at start by the program and by the tests.
namespace Fonts {

void install();

} // namespace Fonts
