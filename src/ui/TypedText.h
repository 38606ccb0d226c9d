#pragma once

// Text typed into the program's boxes is kept free of stray halves of surrogate pairs. A lone
// half would take the next character into it when the text is stored (a high half and the
// letter after it are read as one character), so the typed letter would be lost.
namespace TypedText {

// From now on every line edit of the application drops stray halves as soon as the user's
// edit that brought them in is done, keeping the cursor where the user left it.
// Called once at start-up; further calls change nothing.
void cleanEveryBox();

} // namespace TypedText
