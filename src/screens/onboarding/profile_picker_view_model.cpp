/*
 * Shows the registered learners and passes the user's choices on to the services. Each reload
 * copies the profiles and builds one display row per profile in the same order, so a row number
 * from QML also finds the full profile through entry(). The list is reloaded when the services are
 * bound, when the session reports a change and after an import. Without services the list is empty
 * and the actions do nothing.
 */
#include "screens/onboarding/profile_picker_view_model.h"

#include "screens/common/profile_data_texts.h"

#include <QRegularExpression>
#include <QtDebug>

namespace quillora {

namespace {

QString orEmpty(const std::optional<std::string>& value)
{
    return value ? QString::fromStdString(*value) : QString();
}

} // namespace

void ProfilePickerViewModel::servicesBound()
{
    // Connected before the first reload, so later changes to the profiles refresh the list without
    // the page asking.
    if (services())
        connect(&services()->sessionSignals(), &SessionSignals::profilesChanged, this, &ProfilePickerViewModel::reload);
    reload();
}

ProfilePickerViewModel::ProfilePickerViewModel(QObject* parent)
    : ScreenModel(parent), m_rows(RowListModel::of<ProfileRow>(this))
{
}

void ProfilePickerViewModel::reload()
{
    // The copy and the rows are replaced together; filtering or sorting only one of them would
    // make an index point at another learner.
    m_profiles = services() ? services()->profiles() : std::vector<LearnerProfile>{};
    std::vector<ProfileRow> rows;
    for (const LearnerProfile& profile : m_profiles) {
        const QString name = orEmpty(profile.fullName);
        rows.push_back({name, orEmpty(profile.matricule), initials(name)});
    }
    m_rows->setRows(rows);
    emit profilesChanged();
}

QString ProfilePickerViewModel::initials(const QString& fullName)
{
    static const QRegularExpression whiteSpace(QStringLiteral("\\s+"));
    // Skipping empty parts guarantees that each part has a first character, which the lambda below
    // reads unchecked. A name of blanks only leaves no parts at all.
    const QStringList parts = fullName.split(whiteSpace, Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return QStringLiteral("?");
    // First characters are taken whole, so that a name starting outside the basic plane is not cut.
    auto first = [](const QString& part) {
        return part.left(part.at(0).isHighSurrogate() && part.size() > 1 ? 2 : 1).toUpper();
    };
    if (parts.size() == 1)
        return first(parts.constFirst());
    // Only the first and last words count; middle names are left out.
    return first(parts.constFirst()) + first(parts.constLast());
}

// The pointer leads into m_profiles and is valid only until the next reload. Null stands for an
// index outside the list, which callers must test.
const LearnerProfile* ProfilePickerViewModel::entry(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_profiles.size())
        return nullptr;
    return &m_profiles[static_cast<std::size_t>(index)];
}

QString ProfilePickerViewModel::dialogTitle(int index) const
{
    const LearnerProfile* profile = entry(index);
    if (profile && profile->fullName)
        return QString::fromStdString(*profile->fullName);
    return text(QStringLiteral("profiles.title"));
}

bool ProfilePickerViewModel::phoneMatches(int index, const QString& typed) const
{
    const LearnerProfile* profile = entry(index);
    // An unknown index is refused before the case of a profile without a phone, which accepts
    // whatever was typed.
    if (!profile)
        return false;
    if (!profile->phone)
        return true;
    return samePhone(typed.toStdString(), *profile->phone);
}

void ProfilePickerViewModel::open(int index)
{
    if (const LearnerProfile* profile = entry(index); profile && services())
        services()->openProfile(*profile);
}

void ProfilePickerViewModel::addLearner()
{
    if (services())
        services()->addLearner();
}

} // namespace quillora

namespace quillora {

void ProfilePickerViewModel::importFile(const QUrl& file)
{
    // The import needs a path on disk, so other URLs are ignored, as is a second request while one
    // is running.
    if (busy() || !services() || !file.isLocalFile())
        return;
    setBusy(true);
    QString message;
    try {
        const ImportResult result = services()->importProfile(file.toLocalFile().toStdString());
        const QString name = orEmpty(result.profile.fullName);
        // A new learner is reported by name only; a merge also reports how many entries it added,
        // through "{n}".
        if (result.kind == ImportResult::Kind::added)
            message = text(QStringLiteral("import.added")).replace(QStringLiteral("{name}"), name);
        else
            message = text(QStringLiteral("import.merged"))
                          .replace(QStringLiteral("{name}"), name)
                          .replace(QStringLiteral("{n}"), QString::number(result.merged.added()));
    } catch (const ProfileFileError& e) {
        // A refused file has a kind that selects its own message, while other standard exceptions
        // share the general one. The technical detail goes to the log only.
        qWarning().noquote() << "profile file refused:" << e.what();
        message = text(profileFileErrorKey(e.kind()));
    } catch (const std::exception& e) {
        qWarning().noquote() << "profile file not imported:" << e.what();
        message = text(QStringLiteral("transfer.failed"));
    }
    // Success and failure both end here: the page is released and the list is fresh before the
    // message is emitted.
    setBusy(false);
    reload();
    emit snackBar(message);
}

} // namespace quillora
