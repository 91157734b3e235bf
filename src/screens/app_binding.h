#pragma once

#include "app/orvanta_app_state.h"

#include <QPointer>

namespace quillora {

// Points a view model's `current` root state at `next`, moving its connection from `signal` to
// `slot` over to the new one. Returns false when it was already bound to `next`.
template <typename Model, typename Signal, typename Slot>
bool rebindApp(QPointer<OrvantaAppState>& current, OrvantaAppState* next, Model* model, Signal signal, Slot slot)
{
    if (next == current)
        return false;
    if (current)
        QObject::disconnect(current, nullptr, model, nullptr);
    current = next;
    if (current)
        QObject::connect(current, signal, model, slot);
    return true;
}

} // namespace quillora
