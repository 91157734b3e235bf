/*
 * Shows the learner profiles of the bound app state as rows for a picker and passes the chosen row
 * back to it. setApp() binds the app state and calls reload(), which copies the profiles into
 * m_profiles; each later profilesChanged from the app runs reload() again. Titles, phone checks
 * and opening all take a row index and resolve it through entry(), so an index counts against the
 * latest copy.
 */
#include "screens/profile_picker_view_model.h"

#include "app/orvanta_app_state.h"
#include "screens/app_binding.h"

#include <QRegularExpression>

namespace quillora {

OrvantaAppState* ProfilePickerViewModel::app() const
{
    return m_app;
}

namespace {

QString text(const std::optional<std::string>& value)
{
    return value ? QString::fromStdString(*value) : QString();
}

} // namespace

void ProfilePickerViewModel::setApp(OrvantaAppState* app)
{
    // False from rebindApp() ends the call here, with no signal and no reload.
    if (!rebindApp(m_app, app, this, &OrvantaAppState::profilesChanged, &ProfilePickerViewModel::reload))
        return;
    emit appChanged();
    reload();
}

void ProfilePickerViewModel::reload()
{
    m_profiles = m_app ? m_app->profiles() : std::vector<LearnerProfile>{};
    emit profilesChanged();
}

QVariantList ProfilePickerViewModel::profiles() const
{
    QVariantList rows;
    for (const LearnerProfile& profile : m_profiles) {
        const QString name = text(profile.fullName);
        rows.append(QVariantMap{{QStringLiteral("fullName"), name},
                                {QStringLiteral("matricule"), text(profile.matricule)},
                                {QStringLiteral("initials"), initials(name)}});
    }
    return rows;
}

// Takes the first and the last word: "one two three" gives "OT", "one" gives "O", and a blank name
// gives "?".
QString ProfilePickerViewModel::initials(const QString& fullName)
{
    static const QRegularExpression whiteSpace(QStringLiteral("\\s+"));
    const QStringList parts = fullName.split(whiteSpace, Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return QStringLiteral("?");
    // First characters are taken whole, so that a name starting outside the basic plane is not cut.
    auto first = [](const QString& part) {
        return part.left(part.at(0).isHighSurrogate() && part.size() > 1 ? 2 : 1).toUpper();
    };
    if (parts.size() == 1)
        return first(parts.constFirst());
    return first(parts.constFirst()) + first(parts.constLast());
}

// The pointer goes into m_profiles and is invalid after the next reload(), so callers use it at
// once and do not store it.
const LearnerProfile* ProfilePickerViewModel::entry(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_profiles.size())
        return nullptr;
    return &m_profiles[static_cast<std::size_t>(index)];
}

QString ProfilePickerViewModel::dialogTitle(int index, const QString& lang) const
{
    const LearnerProfile* profile = entry(index);
    if (profile && profile->fullName)
        return QString::fromStdString(*profile->fullName);
    return m_app ? m_app->t(lang, QStringLiteral("profiles.title")) : QString();
}

bool ProfilePickerViewModel::phoneMatches(int index, const QString& typed) const
{
    const LearnerProfile* profile = entry(index);
    if (!profile)
        return false;
    // With no phone stored there is nothing to compare, so any input matches; a row that does not
    // exist matches nothing.
    if (!profile->phone)
        return true;
    return samePhone(typed.toStdString(), *profile->phone);
}

void ProfilePickerViewModel::open(int index)
{
    if (const LearnerProfile* profile = entry(index); profile && m_app)
        m_app->openProfile(*profile);
}

void ProfilePickerViewModel::addLearner()
{
    if (m_app)
        m_app->addLearner();
}

} // namespace quillora
