/*
 * Registers Qt font substitutions, so that text asking for one of the listed families falls back
 * to the first available substitute when that family is not installed.
 */
#include "print/Fonts.h"

#include <QFont>
#include <QStringList>

namespace Fonts {

void install()
{
    struct Mapping
    {
        const char* family;
        QStringList substitutes;
    };
    // Metric-compatible first; the later names are fall-backs of similar shape.
    const Mapping mappings[] = {
        {"Arial", {"Liberation Sans", "Arimo", "DejaVu Sans"}},
        {"Times New Roman", {"Liberation Serif", "Tinos", "DejaVu Serif"}},
        {"Courier New", {"Liberation Mono", "Cousine", "DejaVu Sans Mono"}},
        {"Century", {"TeX Gyre Schola", "C059", "Century Schoolbook L", "Liberation Serif"}},
    };
    for (const Mapping& m : mappings) {
        const QString family = QString::fromLatin1(m.family);
        // insertSubstitutions() appends to an existing list, so clearing first keeps a repeated
        // call from changing the result.
        QFont::removeSubstitutions(family);
        QFont::insertSubstitutions(family, m.substitutes);
    }
}

} // namespace Fonts
