// The commands on both stores: a folder whose conf.cfg names a server behaves as a history.dat folder.
#include "tests/support/clirunner.h"
#include "messages/errortext.h"
#include "store/storeerror.h"
#include "tests/server/serversession.h"
#include "tests/server/testdirectory.h"
#include "tests/store/sqlitedatabase.h"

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

// Texts an older version let the engine's own SQL store, which a copy would stop on: check names
// each row and column; on a server it also says the column is not held to the limit, which the
// owner's grant then mends once no value breaks it.
TEST_P(CliOnStores, CheckNamesTheTextsAStoreRefusesAndGrantWaitsForThemToGo)
{
    const auto raw = [&](const std::string &sql) {
        if (GetParam() == StoreKind::Server)
            return ServerSession(directory.server()).value(sql);
        SqliteDatabase db(directory.historyPath().toStdString());
        db.withCollation();
        return db.exec(sql) == SQLITE_OK ? std::string() : "error: " + db.error();
    };
    for (const QString &statement : liftTextLimit(GetParam()))
        ASSERT_EQ(raw(statement.toStdString()), "");
    const bool file = GetParam() == StoreKind::File;
    ASSERT_EQ(raw(file ? "insert into tab(fam, im) values(char(0) || 'x', replace(hex(zeroblob(300)), '00', 'Я'))"
                       : "insert into tab(fam, im) values('Иванов', repeat('Я', 300))"),
              "");
    const QString longName = u"table tab, row id 1, column im: the text is 300 characters long, longer than the 255 a "
                             "store holds"_s;
    const QString nul = u"table tab, row id 1, column fam: the text holds a NUL character"_s;
    const QString unheld = u"column im of tab is not held to 255 characters by the server"_s;
    const CliRun checked = run({u"check"_s});
    EXPECT_EQ(checked.exitCode, 2);
    EXPECT_TRUE(checked.out.contains(longName)) << checked.out.toStdString();
    EXPECT_EQ(checked.out.contains(nul), file) << checked.out.toStdString();
    EXPECT_EQ(checked.out.contains(unheld), !file) << checked.out.toStdString();
    if (file)
        return;

    ServerSession owner(directory.server());
    const std::string login = "zt_keeper_" + std::to_string(::getpid());
    ASSERT_EQ(owner.value("create role " + login + " login"), "");
    const CliRun waits = run({u"grant"_s, QString::fromStdString(login), u"reader"_s});
    EXPECT_EQ(waits.exitCode, 0) << waits.err.toStdString();
    EXPECT_TRUE(waits.err.startsWith(u"warning: column im of tab holds values longer than 255 characters"_s))
        << waits.err.toStdString();
    EXPECT_EQ(run({u"check"_s}).outLines(),
              (QStringList{longName, unheld + u": zelvik-cli grant, run by the directory's owner, mends it once no value "
                                              "is longer"_s}));

    ASSERT_EQ(owner.value("update tab set im = 'Иван'"), "");
    const CliRun mends = run({u"grant"_s, QString::fromStdString(login), u"reader"_s});
    EXPECT_EQ(mends.err, QString());
    EXPECT_EQ(run({u"check"_s}).firstLine(), u"ok"_s);
    EXPECT_TRUE(owner.value("update tab set im = repeat('Я', 300)").starts_with("error: "));
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Stores, CliOnStores, bothStores(), storeName);

namespace {

// How a server made by an earlier version stood, which only its owner's grant mends.
struct OlderServer {
    const char *name;
    std::string before; // %1: the directory's editor role
    QString told;       // what check says of it
    bool editors;       // the gap is the editors' (else any login's, in no role of the directory)
    std::string through; // what the gap let such a login do
};

void PrintTo(const OlderServer &server, std::ostream *out)
{
    *out << server.name;
}

const OlderServer kOlderServers[] = {
    {"RecordReadByEveryLogin", "grant select on tab_changes to public",
     u"the record of changes (tab_changes) may be read by every login of the server"_s, false,
     "select new_values from tab_changes"},
    {"EditorsSetIds", "grant update on tab to %1", u"the directory's editors may change an entry's id"_s, true,
     "update tab set id = id + 1000"},
    {"NoTextLimit", "alter table tab drop constraint tab_fam_limit",
     u"column fam of tab is not held to 255 characters by the server"_s, true, "update tab set fam = repeat('Я', 300)"},
};

class OlderServerMend : public ::testing::TestWithParam<OlderServer> {};

TEST_P(OlderServerMend, CheckTellsAndTheOwnersGrantMends)
{
    const TestDirectory directory(StoreKind::Server);
    ServerSession owner(directory.server());
    static int made = 0;
    const std::string login = "zt_older_" + std::to_string(::getpid()) + "_" + std::to_string(++made);
    ASSERT_EQ(owner.value("create role " + login + " login"), "");
    const auto grant = [&] { return runCli(directory.folder(), {u"grant"_s, QString::fromStdString(login), u"editor"_s}); };
    if (GetParam().editors) {
        ASSERT_EQ(grant().exitCode, 0);
    }
    ASSERT_EQ(owner.value("insert into tab(fam) values('Первый')"), "");
    const std::string editor = owner.value("select quote_ident(current_database() || '_editor')");
    ASSERT_EQ(owner.value(QString::fromStdString(GetParam().before).arg(QString::fromStdString(editor)).toStdString()), "");

    const CliRun told = runCli(directory.folder(), {u"check"_s});
    EXPECT_EQ(told.exitCode, 2);
    EXPECT_TRUE(told.out.contains(GetParam().told)) << told.out.toStdString();
    if (GetParam().editors) {
        const CliRun mended = grant();
        EXPECT_EQ(mended.exitCode, 0) << mended.err.toStdString();
    } else {
        // Any grant, of anyone: the login that reads through the gap stays in no role.
        ASSERT_EQ(owner.value("create role " + login + "_other login"), "");
        EXPECT_EQ(runCli(directory.folder(), {u"grant"_s, QString::fromStdString(login) + u"_other"_s, u"reader"_s}).exitCode, 0);
    }
    EXPECT_EQ(runCli(directory.folder(), {u"check"_s}).firstLine(), u"ok"_s);
    EXPECT_TRUE(ServerSession(directory.server() + u" user="_s + QString::fromStdString(login))
                    .value(GetParam().through)
                    .starts_with("error: "));
}

INSTANTIATE_TEST_SUITE_P(Servers, OlderServerMend, ::testing::ValuesIn(kOlderServers),
                         [](const ::testing::TestParamInfo<OlderServer> &info) { return info.param.name; });

} // namespace

// init --server makes the tables and the folder; on a server that holds the directory already it
// makes an operator's folder naming it and touches no table; a database with only some of the
// tables is refused, naming them.
TEST(CliInitServer, MakesTheTablesOrAFolderForTheDirectoryThereAndRefusesAPartOfOne)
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

    ServerSession admin(server);
    admin.value("insert into tab(fam) values ('Оператов')");
    const std::string contents = "select (select string_agg(fam, ',') from tab) || (select count(*) from fam) || '/' "
                                 "|| (select count(*) from tab_changes) || '/' || (select count(*) from param)";
    const std::string before = admin.value(contents);
    const QString operatorFolder = scratch.filePath(u"olga/zelvik"_s);
    const CliRun joined = runCli(scratch.path(), {u"init"_s, operatorFolder, u"--server"_s, server});
    ASSERT_EQ(joined.exitCode, 0) << joined.err.toStdString();
    EXPECT_EQ(admin.value(contents), before);
    EXPECT_EQ(QDir(operatorFolder).entryList(QDir::Files), (QStringList{u"conf.cfg"_s, u"db.dat"_s}));
    EXPECT_EQ(runCli(operatorFolder, {u"find"_s, u"--surname"_s, u"Оператов"_s}).firstLine(), u"Найдено: 1"_s);

    const QString part = newServerDatabase();
    ServerSession(part).value("create table tab(id int); create table fam(id int)");
    const QString second = scratch.filePath(u"second"_s);
    const CliRun refused = runCli(scratch.path(), {u"init"_s, second, u"--server"_s, part});
    EXPECT_NE(refused.exitCode, 0);
    EXPECT_TRUE(refused.err.contains(u"на сервере уже есть таблицы справочника: tab, fam"_s)) << refused.err.toStdString();
    EXPECT_FALSE(QDir(second).exists());
}

// A password (or a key's passphrase) in a connection string, written each way libpq reads one.
struct PasswordForm {
    const char *name;
    QString conninfo;    // %1: the test server's own string, for the key=value forms
    QStringList secrets; // what no message may show
    bool readable;       // libpq's reading could be connected with, so its password is refused as one
};

void PrintTo(const PasswordForm &form, std::ostream *out)
{
    *out << form.name;
}

const PasswordForm kPasswordForms[] = {
    {"KeyValue", u"%1 password=Secret1"_s, {u"Secret1"_s}, true},
    {"KeyValueQuoted", uR"(%1 password='Sec ret\'1')"_s, {u"Sec"_s, u"ret"_s}, true},
    {"KeyValueSlashAt", u"%1 password=Adm/in@Secret1"_s, {u"Adm"_s, u"Secret1"_s}, true},
    {"KeyValueDoubleQuote", u"%1 password=Sec\"ret1"_s, {u"Sec"_s, u"ret1"_s}, true},
    {"KeyValueKeyPassphrase", u"%1 sslpassword=Secret1"_s, {u"Secret1"_s}, true},
    {"Uri", u"postgresql://clerk:Secret1@%2Fnonexistent/office"_s, {u"Secret1"_s}, true},
    {"UriPercentEncoded", u"postgresql://clerk:Adm%2Fin%40Secret1@%2Fnonexistent/office"_s, {u"Adm"_s, u"Secret1"_s}, true},
    {"UriQuote", u"postgresql://clerk:Sec'ret1@%2Fnonexistent/office"_s, {u"Sec"_s, u"ret1"_s}, true},
    {"UriQuery", u"postgresql://%2Fnonexistent/office?password=Secret1"_s, {u"Secret1"_s}, true},
    {"UriQueryKeyPassphrase", u"postgresql://%2Fnonexistent/office?sslpassword=Secret1"_s, {u"Secret1"_s}, true},
    // Unencoded, an "@" leaves the rest of the password in the host, a "/" makes it a host and port.
    {"UriRawAt", u"postgresql://clerk:Admin@Secret1@%2Fnonexistent/office"_s, {u"Admin"_s, u"Secret1"_s}, false},
    {"UriRawSlash", u"postgresql://clerk:Admin/Secret1@%2Fnonexistent/office"_s, {u"Admin"_s, u"Secret1"_s}, false},
    {"UriRawSlashDigits", u"postgresql://clerk:2024/Secret1@%2Fnonexistent/office"_s, {u"Secret1"_s}, false},
    {"UriBadEncoding", u"postgresql://clerk:Secr%zzet1@%2Fnonexistent/office"_s, {u"Secr"_s, u"et1"_s}, false},
};

class CliPasswords : public ::testing::TestWithParam<PasswordForm> {
protected:
    QString conninfo() const
    {
        const QString form = GetParam().conninfo;
        return form.contains(u"%1"_s) ? form.arg(directory.server()) : form;
    }
    // Nothing of the password shows, and the run says once what it says of such a string.
    void expectHidden(const CliRun &run, const QString &what, const QString &passwordTold) const
    {
        for (const QString &secret : GetParam().secrets)
            EXPECT_FALSE(run.err.contains(secret) || run.out.contains(secret)) << what.toStdString() << ": " << run.err.toStdString();
        const QString told = GetParam().readable
            ? passwordTold
            : messages::errorText(store::StoreError(store::StoreError::Kind::ConnectionStringUnreadable));
        EXPECT_EQ(run.err.count(told), 1) << what.toStdString() << ": " << run.err.toStdString();
    }

    const TestDirectory directory{StoreKind::Server};
};

// On the command line ps shows it to every user, and in conf.cfg to whoever may read the folder:
// every command that takes a server's string refuses it, a conf.cfg holding one is warned about and
// still used, and no message shows any part of it.
TEST_P(CliPasswords, AreRefusedOnTheCommandLineWarnedAboutInConfCfgAndNeverShown)
{
    QTemporaryDir scratch;
    const QString folder = scratch.filePath(u"office"_s);
    for (const QStringList &args : {QStringList{u"init"_s, folder, u"--server"_s, conninfo()},
                                    QStringList{u"copy"_s, conninfo(), scratch.filePath(u"copy.dat"_s)},
                                    QStringList{u"grant"_s, u"clerk"_s, u"reader"_s, u"--server"_s, conninfo()},
                                    QStringList{u"revoke"_s, u"clerk"_s, u"--server"_s, conninfo()}}) {
        const CliRun refused = runCli(scratch.path(), args);
        EXPECT_EQ(refused.exitCode, 2) << args.first().toStdString();
        expectHidden(refused, args.first(), u"the connection string holds a password"_s);
    }
    EXPECT_FALSE(QFile::exists(folder));
    EXPECT_FALSE(QFile::exists(scratch.filePath(u"copy.dat"_s)));

    QFile conf(directory.folder() + u"/conf.cfg"_s);
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    conf.write("bd=\nserver=" + conninfo().toUtf8() + "\n");
    conf.close();
    const CliRun warned = runCli(directory.folder(), {u"find"_s, u"--surname"_s, u"Паролев"_s});
    expectHidden(warned, u"conf.cfg"_s, messages::passwordInConnectionText());
    if (GetParam().conninfo.startsWith(u"%1"_s)) {
        EXPECT_EQ(warned.exitCode, 0) << warned.err.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, CliPasswords, ::testing::ValuesIn(kPasswordForms),
                         [](const ::testing::TestParamInfo<PasswordForm> &info) { return info.param.name; });

// A password in the replica= line is warned about as one in server= is; a replica that cannot be
// read costs no search, and its name never shows it either.
TEST(CliReplicaPasswords, AreWarnedAboutAndNeverShown)
{
    const TestDirectory directory(StoreKind::Server);
    QFile conf(directory.folder() + u"/conf.cfg"_s);
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    conf.write("bd=\nserver=" + directory.server().toUtf8() + "\nreplica=postgresql://clerk:secret@/office?host=/nonexistent\n");
    conf.close();
    const CliRun warned = runCli(directory.folder(), {u"find"_s, u"--surname"_s, u"Паролев"_s});
    EXPECT_EQ(warned.exitCode, 0) << warned.err.toStdString();
    EXPECT_EQ(warned.err.count(u"~/.pgpass"_s), 1) << warned.err.toStdString();
    EXPECT_FALSE(warned.err.contains(u"secret"_s)) << warned.err.toStdString();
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
    const QString login = QString::fromStdString(role);
    EXPECT_TRUE(checked.out.contains(u"table tab may not be read by login "_s + login)) << checked.out.toStdString();
    EXPECT_TRUE(checked.out.contains(u"zelvik-cli grant "_s + login + u" reader"_s)) << checked.out.toStdString();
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
