// The commands on both stores: a folder whose conf.cfg names a server behaves as a history.dat folder.
#include "tests/support/clirunner.h"
#include "tests/server/serversession.h"
#include "tests/server/testdirectory.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class CliOnStores : public ::testing::TestWithParam<StoreKind> {
protected:
    TestDirectory directory{GetParam()};
    CliRun run(const QStringList &args) { return runCli(directory.folder(), args); }
};

TEST_P(CliOnStores, FindSqlAndCheckUseTheFoldersStore)
{
    const CliRun invented = run({u"find"_s, u"--surname"_s, u"кузнецов"_s, u"--seed"_s, u"3"_s});
    ASSERT_EQ(invented.exitCode, 0) << invented.err.toStdString();
    const QStringList lines = invented.outLines();
    ASSERT_TRUE(lines.value(0).startsWith(u"Найдено: "_s));
    const int made = lines.value(0).mid(9).toInt();
    EXPECT_EQ(lines.size(), 1 + made);

    const CliRun counted = run({u"sql"_s, uR"(select count(*) as m from tab where fam="КУЗНЕЦОВ")"_s});
    ASSERT_EQ(counted.exitCode, 0) << counted.err.toStdString();
    EXPECT_EQ(counted.outLines().value(1), QString::number(made));
    EXPECT_FALSE(QFile::exists(directory.folder() + u"/history.dat"_s) && GetParam() == StoreKind::Server);

    const CliRun checked = run({u"check"_s});
    EXPECT_EQ(checked.exitCode, 0) << checked.err.toStdString();
    EXPECT_EQ(checked.firstLine(), u"ok"_s);
}

TEST_P(CliOnStores, CopyOutAndBackIsLossless)
{
    QTemporaryDir scratch;
    run({u"sql"_s, uR"(insert into tab(fam, ul) values("Back\slash", "Кавычка ' и "" тут"))"_s});
    const QString file = scratch.filePath(u"copy.dat"_s);
    const QString server = newServerDatabase();
    const QString source = GetParam() == StoreKind::Server ? directory.server() : directory.historyPath();
    const CliRun out = runCli(scratch.path(), {u"copy"_s, source, server});
    ASSERT_EQ(out.exitCode, 0) << out.err.toStdString();
    EXPECT_TRUE(out.err.contains(u"tab: 1 rows"_s)) << out.err.toStdString();
    ASSERT_EQ(runCli(scratch.path(), {u"copy"_s, server, file}).exitCode, 0);

    QFile conf(scratch.filePath(u"conf.cfg"_s));
    QFile(scratch.filePath(u"db.dat"_s)).open(QIODevice::WriteOnly);
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    conf.write("bd=\n");
    conf.close();
    QFile::rename(file, scratch.filePath(u"history.dat"_s));
    const CliRun back = runCli(scratch.path(), {u"sql"_s, u"select fam, ul from tab"_s});
    EXPECT_EQ(back.outLines().value(1), u"Back\\\\slash\tКавычка ' и \" тут"_s) << back.out.toStdString();

    const CliRun again = runCli(scratch.path(), {u"copy"_s, source, server});
    EXPECT_NE(again.exitCode, 0);
    EXPECT_TRUE(again.err.contains(u"на сервере уже есть таблицы справочника: tab"_s)) << again.err.toStdString();
}

TEST_P(CliOnStores, SqlRefusesATextLongerThanTheStoreHolds)
{
    const CliRun refused = run({u"sql"_s, uR"(insert into tab(fam) values(")"_s + QString(256, u'Я') + u"\")"_s});
    EXPECT_NE(refused.exitCode, 0);
    EXPECT_TRUE(refused.err.contains(u"не длиннее 255 символов"_s)) << refused.err.toStdString();
    EXPECT_EQ(run({u"sql"_s, u"select count(*) as m from tab"_s}).outLines().value(1), u"0"_s);
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Stores, CliOnStores, bothStores(), storeName);

TEST(CliInitServer, MakesTheTablesAndTheFolderAndRefusesAUsedServer)
{
    QTemporaryDir scratch;
    const QString server = newServerDatabase();
    const QString folder = scratch.filePath(u"office"_s);
    const CliRun made = runCli(scratch.path(), {u"init"_s, folder, u"--server"_s, server, u"--region"_s, u"Офис"_s});
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    EXPECT_FALSE(QFile::exists(folder + u"/history.dat"_s));
    EXPECT_TRUE(QFile::exists(folder + u"/db.dat"_s));
    QFile conf(folder + u"/conf.cfg"_s);
    ASSERT_TRUE(conf.open(QIODevice::ReadOnly));
    EXPECT_EQ(conf.readAll(), "bd=\xce\xf4\xe8\xf1\nserver=" + server.toUtf8() + "\n");
    EXPECT_EQ(runCli(folder, {u"sql"_s, u"select count(*) as m from fam"_s}).outLines().value(1), u"58"_s);

    const QString second = scratch.filePath(u"second"_s);
    const CliRun refused = runCli(scratch.path(), {u"init"_s, second, u"--server"_s, server});
    EXPECT_NE(refused.exitCode, 0);
    EXPECT_TRUE(refused.err.contains(u"на сервере уже есть таблицы справочника: tab, fam"_s)) << refused.err.toStdString();
    EXPECT_FALSE(QDir(second).exists(u"conf.cfg"_s));
    EXPECT_EQ(runCli(folder, {u"sql"_s, u"select count(*) as m from fam"_s}).outLines().value(1), u"58"_s);
}

// A password on the command line shows in ps, and in conf.cfg to whoever may read the folder:
// init and copy refuse it (in either form), a conf.cfg holding one is warned about and still used,
// and no message ever repeats a connection string, not even one libpq cannot read.
TEST(CliPasswords, AreRefusedOnTheCommandLineWarnedAboutInConfCfgAndNeverShown)
{
    QTemporaryDir scratch;
    const QString server = newServerDatabase();
    for (const QString &withPassword : {server + u" password=secret"_s, u"postgresql://clerk:secret@localhost/office"_s}) {
        const QString folder = scratch.filePath(u"office"_s);
        for (const QStringList &args : {QStringList{u"init"_s, folder, u"--server"_s, withPassword},
                                        QStringList{u"copy"_s, withPassword, scratch.filePath(u"copy.dat"_s)}}) {
            const CliRun refused = runCli(scratch.path(), args);
            EXPECT_NE(refused.exitCode, 0) << args.join(u' ').toStdString();
            EXPECT_TRUE(refused.err.contains(u"~/.pgpass"_s)) << refused.err.toStdString();
            EXPECT_FALSE(refused.err.contains(u"secret"_s)) << refused.err.toStdString();
        }
        EXPECT_FALSE(QFile::exists(folder));
        EXPECT_FALSE(QFile::exists(scratch.filePath(u"copy.dat"_s)));
    }

    const TestDirectory directory(StoreKind::Server);
    const auto configure = [&](const QString &conninfo, const QString &replica = {}) {
        QFile conf(directory.folder() + u"/conf.cfg"_s);
        ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
        conf.write("bd=\nserver=" + conninfo.toUtf8() + "\n");
        if (!replica.isEmpty())
            conf.write("replica=" + replica.toUtf8() + "\n");
    };
    // In either line; a replica that cannot be read costs no search, and its name never shows it either.
    for (const QString &replica : {QString(), u"postgresql://clerk:secret@/office?host=/nonexistent"_s}) {
        configure(directory.server() + (replica.isEmpty() ? u" password=secret"_s : QString()), replica);
        const CliRun warned = runCli(directory.folder(), {u"find"_s, u"--surname"_s, u"Паролев"_s});
        EXPECT_EQ(warned.exitCode, 0) << warned.err.toStdString();
        EXPECT_EQ(warned.err.count(u"~/.pgpass"_s), 1) << warned.err.toStdString();
        EXPECT_FALSE(warned.err.contains(u"secret"_s)) << warned.err.toStdString();
    }

    configure(u"postgresql://clerk:secr%zzet@localhost/office"_s);
    const CliRun unreadable = runCli(directory.folder(), {u"find"_s, u"--surname"_s, u"Паролев"_s});
    EXPECT_NE(unreadable.exitCode, 0);
    EXPECT_TRUE(unreadable.err.contains(u"не удалось разобрать"_s)) << unreadable.err.toStdString();
    EXPECT_FALSE(unreadable.err.contains(u"secr"_s)) << unreadable.err.toStdString();
}

// A login the administrator gave too few rights is told, in Russian, what it may not do and whom to
// ask; check names the tables it may not read rather than calling them missing.
TEST(CliRoles, ALoginWithoutRightsIsToldWhatItMayNotDo)
{
    const TestDirectory directory(StoreKind::Server);
    ServerSession admin(directory.server());
    const std::string role = "zt_clerk_" + std::to_string(::getpid());
    ASSERT_EQ(admin.value("create role " + role + " login"), "");
    const auto dropRole = qScopeGuard([&] {
        admin.value("drop owned by " + role);
        admin.value("drop role " + role);
    });
    QFile conf(directory.folder() + u"/conf.cfg"_s);
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    conf.write("bd=\nserver=" + directory.server().toUtf8() + " user=" + QByteArray::fromStdString(role) + "\n");
    conf.close();
    const QStringList find{u"find"_s, u"--surname"_s, u"Бесправов"_s};

    const CliRun unread = runCli(directory.folder(), find);
    EXPECT_NE(unread.exitCode, 0);
    EXPECT_TRUE(unread.err.startsWith(u"Этому пользователю нельзя читать записи справочника"_s))
        << unread.err.toStdString();
    const CliRun checked = runCli(directory.folder(), {u"check"_s});
    EXPECT_NE(checked.exitCode, 0);
    EXPECT_TRUE(checked.out.contains(u"table tab may not be read by this login"_s)) << checked.out.toStdString();
    EXPECT_FALSE(checked.out.contains(u"missing"_s)) << checked.out.toStdString();

    admin.value("grant select on all tables in schema public to " + role);
    const CliRun unwritten = runCli(directory.folder(), {u"find"_s, u"--phone"_s, u"4957654321"_s}); // always invents one
    EXPECT_NE(unwritten.exitCode, 0);
    EXPECT_TRUE(unwritten.err.contains(u"Этому пользователю нельзя добавлять записи в справочник"_s))
        << unwritten.err.toStdString();
}

// The server's notices are for its administrator: none reaches the user's terminal.
TEST(CliServerNotices, AreNotPrinted)
{
    const TestDirectory directory(StoreKind::Server);
    const CliRun run = runCli(directory.folder(), {u"sql"_s, u"drop table if exists zt_never_made"_s});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.err, QString());
}
// An export from a server goes on past the rows it holds at a time.
TEST(CliExport, AServersTableComesOutWhole)
{
    const TestDirectory directory(StoreKind::Server);
    ServerSession session(directory.server());
    ASSERT_EQ(session.value("insert into tab(fam) select 'Ф' || g from generate_series(1, 25001) g"), "");
    const CliRun run = runCli(directory.folder(), {u"export"_s, u"--format=tsv"_s});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList lines = run.outLines();
    ASSERT_EQ(lines.size(), 25002);
    EXPECT_EQ(lines.last().section(u'\t', 1, 1), u"Ф25001"_s);
}
