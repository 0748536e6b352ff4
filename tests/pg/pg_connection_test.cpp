// The PostgreSQL engine on a real server: `make test-pg` starts one of its
// own. Without it (ZOLMAR_TEST_PG unset) every test here is skipped, saying so.

#include <gtest/gtest.h>

#ifdef ZOLMAR_HAVE_PG

#include <QCoreApplication>

#include "host/host_types.h"
#include "host/i_recordset.h"
#include "zolmar/db/connection.h"
#include "zolmar/db/engine/pg_backend.h"
#include "zolmar/db/lock_manager.h"
#include "zolmar/db/schema.h"
#include "zolmar/host.h"

namespace zolmar {
namespace {

TEST(PgOpenTest, MessagesNameTheServerWithoutThePassword) {
  EXPECT_EQ(Connection::displayName("postgresql://usuario:secreto@servidor/zolmar?empresa=E"),
            "postgresql://usuario:***@servidor/zolmar?empresa=E");
  EXPECT_EQ(Connection::displayName("postgres://servidor/zolmar?password=secreto&empresa=E"),
            "postgres://servidor/zolmar?password=***&empresa=E");
  QString error;
  EXPECT_FALSE(Connection::open("postgresql://usuario:secreto@/zolmar?host=/no/existe&empresa=E", &error));
  EXPECT_TRUE(error.startsWith("No se puede conectar con el servidor PostgreSQL")) << error.toStdString();
  EXPECT_FALSE(error.contains("secreto"));
}

class PgConnectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server = qEnvironmentVariable("ZOLMAR_TEST_PG");
    if (server.isEmpty()) GTEST_SKIP() << "no PostgreSQL server: run make test-pg";
    static int next = 0;
    empresa = QString("Prueba_%1_%2").arg(QCoreApplication::applicationPid()).arg(++next);
    QString error;
    cn = Connection::open(PgBackend::withSchema(server, empresa), &error);
    ASSERT_TRUE(cn) << error.toStdString();
    ASSERT_TRUE(Schema::create(*cn, &error)) << error.toStdString();
  }
  void TearDown() override {
    if (cn) cn->executeNative("DROP SCHEMA \"" + empresa + "\" CASCADE");
  }
  qint32 count(const QString& where = "TRUE") {
    return cn->executeNative("SELECT COUNT(*) FROM Arboles WHERE " + where, 2, -1).toInt();
  }
  qint32 insert(const QString& nombre, const QString& clave = "01") {
    return cn
        ->executeNative("INSERT INTO Arboles (Tipo, Clave, Nombre) VALUES (3, ?2, ?1)", 9, 0, {nombre, clave})
        .toInt();
  }

  QString server, empresa;
  std::shared_ptr<Connection> cn;
};

TEST_F(PgConnectionTest, ModesGiveValuesOrTheirDefaults) {
  const qint32 id = insert("Bebidas");
  EXPECT_GT(id, 0);
  EXPECT_EQ(insert("Droguería", "02"), id + 1);
  EXPECT_EQ(cn->executeNative("INSERT INTO Arboles (Nombre) SELECT Nombre FROM Arboles WHERE Tipo = 9", 9, -7)
                .toInt(),
            -7);
  const struct Case {
    const char* sql;
    qint32 mode;
    QVariant def, expected;
  } cases[] = {
      {"SELECT Nombre FROM Arboles WHERE Clave = '02'", 2, "x", "Droguería"},
      {"SELECT Nombre FROM Arboles WHERE Tipo = 9", 2, "x", "x"},
      {"SELECT MAX(Clave) FROM Arboles WHERE Tipo = 9", 2, "00", "00"},
      {"SELECT Nombre FROM Arboles WHERE Tipo = 9", 4, "vacío", "vacío"},
      {"UPDATE Arboles SET Tipo = 4 WHERE Tipo = 3", 0, -1, 2},
      {"SELECT SubArboles(ZolmarID) FROM Arboles WHERE Clave = '02'", 2, "", "02%"},
      {"SELECT SubArboles(0)", 2, "ninguno", "ninguno"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cn->executeNative(c.sql, c.mode, c.def).toString(), c.expected.toString()) << c.sql;
    EXPECT_FALSE(cn->HasError()) << c.sql << ": " << cn->LastError().toStdString();
  }
  const auto rs =
      arboles::recordsetOf(cn->executeNative("SELECT ZolmarID, Nombre FROM Arboles ORDER BY Clave", 5));
  ASSERT_TRUE(rs);
  ASSERT_TRUE(rs->Read());
  EXPECT_EQ(rs->Field("ZolmarID").toInt(), id);
  EXPECT_EQ(rs->Field("Nombre").toString(), "Bebidas");
  cn->executeNative("SELECT nada FROM Arboles");
  EXPECT_TRUE(cn->HasError());
  EXPECT_TRUE(cn->LastError().contains("nada")) << cn->LastError().toStdString();
}

// Case-insensitive and accent-sensitive, ñ between n and o, as SQL Server's Spanish collation.
TEST_F(PgConnectionTest, TextComparesInSpanish) {
  for (const char* nombre : {"Oso", "Ñu", "Nube", "Ñandú"}) insert(nombre);
  const QVariant nombres = cn->executeNative("SELECT Nombre FROM Arboles ORDER BY Nombre", 4);
  ASSERT_TRUE(arboles::isSqlArray(nombres));
  const auto a = nombres.value<arboles::SqlArray>();
  QStringList orden;
  for (qint32 i = 0; i < a.rows; ++i) orden << a.at(0, i).toString();
  EXPECT_EQ(orden, QStringList({"Nube", "Ñandú", "Ñu", "Oso"}));
  EXPECT_EQ(count("Nombre = 'ÑANDÚ'"), 1);
  EXPECT_EQ(count("Nombre = 'nandu'"), 0);
}

TEST_F(PgConnectionTest, NamedTransactionsNestAndAFailedOneLeavesNothing) {
  cn->BeginTrans("exterior");
  insert("Uno");
  cn->BeginTrans("interior");
  insert("Dos");
  cn->RollbackTrans("interior");
  cn->CommitTrans("exterior");
  EXPECT_FALSE(cn->HasError()) << cn->LastError().toStdString();
  EXPECT_EQ(count(), 1);
  QString error;
  EXPECT_FALSE(cn->atomically([&] { return insert("Tres") > 0 && insert("Cuatro") < 0; }, &error));
  EXPECT_EQ(count(), 1);
  // A failed statement spoils the server's transaction: the commit says so.
  cn->BeginTrans("roto");
  insert("Cinco");
  cn->executeNative("SELECT nada FROM Arboles");
  cn->CommitTrans("roto");
  EXPECT_TRUE(cn->HasError());
  EXPECT_EQ(count(), 1);
}

// The module's T-SQL goes through the same path as on SQLite: modes, the new
// id, row by row reading, batches all or nothing, refusals before anything runs.
TEST_F(PgConnectionTest, TheModulesTSqlRunsTranslated) {
  const qint32 id =
      cn->ExecuteSQL("INSERT INTO Arboles (Tipo, Clave, Nombre) VALUES (3, '01', 'Bebidas')", 9, 0).toInt();
  EXPECT_GT(id, 0) << cn->LastError().toStdString();
  EXPECT_EQ(
      cn->ExecuteSQL("SELECT TOP 1 Nombre FROM Arboles WHERE Nombre='BEBIDAS ' AND (Activo & 2)=0", 2, "x")
          .toString(),
      "Bebidas");
  qint32 read = 0;
  EXPECT_TRUE(cn->ReadRows("SELECT ZolmarID FROM Arboles WHERE Clave LIKE '0%'",
                           [&](const arboles::IRowView& row) {
                             EXPECT_EQ(row.Int(0), id);
                             return ++read > 0;
                           }))
      << cn->LastError().toStdString();
  EXPECT_EQ(read, 1);
  cn->ExecuteSQL("UPDATE Arboles SET Nombre='Vinos' WHERE ZolmarID=" + QString::number(id) +
                 " ; UPDATE Arboles SET Tipo=CAST(Nombre AS INT) WHERE ZolmarID=" + QString::number(id));
  EXPECT_TRUE(cn->HasError());
  EXPECT_EQ(count("nombre = 'Bebidas'"), 1);
  EXPECT_EQ(cn->ExecuteSQL("SELECT SOUNDEX(Nombre) FROM Arboles", 2, "x").toString(), "x");
  EXPECT_TRUE(cn->LastError().startsWith("Sentencia no admitida")) << cn->LastError().toStdString();
}

TEST_F(PgConnectionTest, OtherDatabasesAreSchemasOfTheSameServer) {
  QString error;
  EXPECT_EQ(cn->databaseName(), empresa);
  EXPECT_FALSE(cn->openDatabase("NoExiste", &error));
  EXPECT_TRUE(error.contains("no existe")) << error.toStdString();
  insert("Bebidas");
  auto otra = cn->openDatabase(empresa.toLower(), &error);
  ASSERT_TRUE(otra) << error.toStdString();
  EXPECT_EQ(otra->executeNative("SELECT COUNT(*) FROM Arboles", 2, -1).toInt(), 1);
}

// Rows come page by page; between them the reader may run other statements.
TEST_F(PgConnectionTest, StreamedRowsLetTheReaderWrite) {
  QString error;
  auto backend = PgBackend::connect(PgBackend::withSchema(server, empresa), &error);
  ASSERT_TRUE(backend) << error.toStdString();
  for (int i = 0; i < 1200; ++i) insert(QString("N%1").arg(i, 4, 10, QChar('0')));
  qint32 read = 0;
  const bool ok = backend->stream(
      "SELECT ZolmarID, Nombre FROM Arboles WHERE Nombre >= $1 ORDER BY Nombre", {QString("N0100")},
      [&](const arboles::IRowView& row) {
        if (read == 0) {
          EXPECT_EQ(QString::fromUtf8(row.Utf8(1)), "N0100");
        }
        StatementResult r;
        QString e;
        EXPECT_TRUE(backend->run("UPDATE Arboles SET Tipo = 4 WHERE ZolmarID = $1", {row.Int(0)},
                                 Backend::Fetch::Nothing, &r, &e))
            << e.toStdString();
        return ++read < 1000;
      },
      &error);
  EXPECT_TRUE(ok) << error.toStdString();
  EXPECT_EQ(read, 1000);
  EXPECT_EQ(count("Tipo = 4"), 1000);
}

// Opening a company on the server sets up the server's other databases as
// schemas beside it; a second opening finds them and adds nothing.
TEST_F(PgConnectionTest, TheInstallationAndTheConsultantAreSchemasSetUpOnce) {
  QStringList antes;
  for (int vez = 0; vez < 2; ++vez) {
    ASSERT_NO_THROW(Host::open(PgBackend::withSchema(server, empresa)));
    QStringList filas;
    for (const auto& [base, tabla] : {std::pair{Schema::kConsultantDatabase, "Arboles"},
                                      std::pair{Schema::kInstallationDatabase, "IBIC"}}) {
      QString error;
      auto otra = cn->openDatabase(base, &error);
      ASSERT_TRUE(otra) << error.toStdString();
      filas << otra->executeNative(QString("SELECT COUNT(*) FROM ") + tabla, 2, -1).toString();
      EXPECT_GT(filas.last().toInt(), 0) << base;
    }
    EXPECT_TRUE(vez == 0 || filas == antes) << filas.join(' ').toStdString();
    antes = filas;
  }
}

// Two computers on one server: the second is refused the tree while the
// first holds it, and takes it at once when the first one's server session
// ends without releasing it (a crash, a lost network).
TEST_F(PgConnectionTest, ALockOfASessionThatEndedIsTakenOver) {
  QString error;
  auto otro = Connection::open(PgBackend::withSchema(server, empresa), &error);
  ASSERT_TRUE(otro) << error.toStdString();
  auto primero = std::make_unique<LockManager>(otro);
  LockManager segundo(cn);
  ASSERT_TRUE(primero->sessionId().contains('/')) << primero->sessionId().toStdString();
  ASSERT_FALSE(primero->LockTable(3, true, "Arboles", 0, "Tipo=3", 3));
  EXPECT_TRUE(segundo.LockTable(3, true, "Arboles", 0, "tipo = 3", 3));
  EXPECT_TRUE(segundo.LockTable(3, true, "Arboles", 0, "", 3));
  EXPECT_FALSE(segundo.LockTable(3, true, "Arboles", 0, "Tipo=1", 3));
  const QString pid = primero->sessionId().section('/', 1, 1);
  cn->executeNative("SELECT pg_terminate_backend(?1::int, 5000)", 0, {}, {pid});
  ASSERT_FALSE(cn->HasError()) << cn->LastError().toStdString();
  EXPECT_FALSE(segundo.LockTable(3, true, "Arboles", 0, "Tipo=3", 3)) << segundo.lastError().toStdString();
  EXPECT_EQ(cn->executeNative("SELECT COUNT(*) FROM ZolmarBloqueos WHERE Sesion = ?1", 2, -1,
                              {primero->sessionId()})
                .toInt(),
            0);
  primero.reset();  // its connection is gone: nothing to release, nothing breaks
  EXPECT_EQ(cn->executeNative("SELECT COUNT(*) FROM ZolmarBloqueos", 2, -1).toInt(), 2);
}

}  // namespace
}  // namespace zolmar

#endif
