#pragma once

#include "documents/invoicing/Conversion.h"

#include <optional>

class QWidget;
struct AppContext;

// A window's conversion button: the right and the cancelled box before the source is saved,
// the conversion of the saved source at once (so that nothing done in the window afterwards can
// change what is converted), and the new document opened when the window turns to a new one.
class ConvertAction
{
public:
    explicit ConvertAction(Conversion::Kind kind) : m_kind(kind) {}

    // Whether the source may be saved for converting; tells the user why not.
    bool allowed(QWidget* parent, const AppContext& ctx, bool cancelledTicked) const;
    // Converts the source just saved under tranNo; refusals and questions through Msg.
    void convertSaved(QWidget* parent, AppContext& ctx, qint64 tranNo);
    // Opens what the last conversion made in its window (open-a-record, no further right).
    void openMade(AppContext& ctx);

private:
    Conversion::Kind m_kind;
    std::optional<Conversion::Made> m_made;
};
