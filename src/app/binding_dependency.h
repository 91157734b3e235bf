#pragma once

class QObject;

namespace quillora {

// Makes the QML binding now being evaluated, if any, depend on the property `name` of `object`,
// as though the binding had read it itself. For C++ methods that bindings call and whose result
// follows that property: `t("key")` follows the language. Outside a binding it does nothing.
void dependOnProperty(const QObject* object, const char* name);

} // namespace quillora
