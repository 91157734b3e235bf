#pragma once

#include <QByteArray>

#include <string>

namespace quillora {

class UrlOpener;

// "certificat_<quiz id>.pdf": one file per quiz, so a second download replaces the first.
std::string certificateFileName(const std::string& quizId);

// Writes the PDF to `name` in the system's temporary folder (replacing a file of that name) and
// opens it in the PDF viewer. Returns the file's path. A name that is not a plain file name is
// refused (std::invalid_argument) and nothing is written; a file that cannot be written, or that
// the opener cannot open, raises std::runtime_error.
std::string savePdf(const QByteArray& bytes, const std::string& name, UrlOpener& opener);

} // namespace quillora
