// pellomar-report-bench: the teachers list of N teachers printed into a PDF file, as
// `pellomar-db report --what teachers` writes it: the time taken, the pages, and how far
// the resident memory grew beyond what it was before, against the database file's size.

#include "BenchRun.h"
#include "DatabaseMessages.h"
#include "DatabaseReport.h"
#include "NewDatabase.h"
#include "Schema.h"
#include "SqliteDatabase.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstring>
#include <ctime>
#include <fstream>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

long long statusBytes(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::size_t keyLength = std::strlen(key);
    while (std::getline(status, line))
        if (line.compare(0, keyLength, key) == 0 && line.size() > keyLength &&
            line[keyLength] == ':')
            return std::atoll(line.c_str() + keyLength + 1) * 1024;
    return 0;
}

// Lets VmHWM start again from the current resident size.
void resetPeakMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
    std::ofstream clearRefs("/proc/self/clear_refs");
    clearRefs << "5";
}

// Characters drawn from a few hundred common ones, as names, schools and remarks use: the
// PDF embeds the glyphs used, so text over the whole CJK block would measure the font.
QString chinese(QRandomGenerator& random, int length) {
    static const QString common = QStringLiteral(
        "的一是在不了有和人这中大为上个国我以要他时来用们生到作地于出就分对成会可主发年动同工也能"
        "下过子说产种面而方后多定行学法所民得经十三之进着等部度家电力里如水化高自二理起小物现实加量"
        "都两体制机当使点从业本去把性好应开它合还因由其些然前外天政四日那社义事平形相全表间样与关各"
        "重新线内数正心反你明看原又么利比或但质气第向道命此变条只没结解问意建月公无系军很情者最立代"
        "想已通并提直题党程展五果料象员革位入常文总次品式活设及管特件长求老头基资边流路级少图山统接"
        "知较将组见计别她手角期根论运农指几九区强放决西被干做必战先回则任取据处队南给色光门即保治北"
        "造百规热领七海口东导器压志世金增争济阶油思术极交受联什认六共权收证改清己美再采转更单风切打"
        "白教速花带安场身车例真务具万每目至达走积示议声报斗完类八离华名确才科张信马节话米整空元况今"
        "集温传土许步群广石记需段研界拉林律叫且究观越织装影算低持音众书布复容儿须际商非验连断深难近"
        "矿千周委素技备半办青省列习响约支般史感劳便团往酸历市克何除消构府称太准精值号率族维划选标写"
        "存候毛亲快效斯院查江型眼王按格养易置派层片始却专状育厂京识适属圆包火住调满县局照参红细引听"
        "该铁价严龙飞");
    QString text;
    for (int i = 0; i < length; ++i)
        text += common.at(random.bounded(int(common.size())));
    return text;
}

// The same teachers on every run: Chinese names, schools, addresses and remarks, phone
// numbers and Latin e-mail addresses.
void fill(const QString& path, long rows) {
    SqliteDatabase db;
    db.open(path);
    QRandomGenerator random(22);
    db.execute(QStringLiteral("BEGIN"));
    SqliteStatement insert = db.prepare(QStringLiteral(
        "INSERT INTO teacher (name, sex, lecture, school, telephone, address, email, mymemo) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    for (long i = 0; i < rows; ++i) {
        insert.reset();
        insert.bind(1, chinese(random, 3));
        insert.bind(2, random.bounded(2) ? QStringLiteral("男") : QStringLiteral("女"));
        insert.bind(3, chinese(random, 2));
        insert.bind(4, chinese(random, 8) + QStringLiteral("小学"));
        insert.bind(
            5, QStringLiteral("138%1").arg(random.bounded(100000000), 8, 10, QLatin1Char('0')));
        insert.bind(6, chinese(random, 12));
        insert.bind(7, QStringLiteral("teacher%1@example.com").arg(i));
        insert.bind(8, chinese(random, int(random.bounded(60))));
        insert.step();
    }
    db.execute(QStringLiteral("COMMIT"));
}

void benchmark(long rows) {
    QTemporaryDir folder;
    const QString database = folder.filePath(QStringLiteral("studbs.db"));
    createNewDatabase(database, Schema::createTables());
    fill(database, rows);
    const QString pdf = folder.filePath(QStringLiteral("teachers.pdf"));

    resetPeakMemory();
    const long long before = statusBytes("VmRSS");
    QElapsedTimer timer;
    timer.start();
    const std::clock_t cpuStart = std::clock();
    DatabaseReport::writePdf(database, pdf, {ReportDocument::Kind::Teachers});
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    // The processor time too: on a busy machine the wall time says more about the others.
    const double cpuMs = double(std::clock() - cpuStart) * 1000.0 / CLOCKS_PER_SEC;
    const long long growth = statusBytes("VmHWM") - before;
    const long long databaseBytes = QFileInfo(database).size();

    printFigure("teachers", static_cast<long long>(rows));
    printFigure("database_bytes", databaseBytes);
    printFigure("pdf_bytes", static_cast<long long>(QFileInfo(pdf).size()));
    printFigure("report_ms", ms);
    printFigure("report_cpu_ms", cpuMs);
    printFigure("peak_memory_growth_bytes", growth);
    printFigure("growth_per_database_byte", double(growth) / double(databaseBytes));
}

} // namespace

int main(int argc, char** argv) {
    DatabaseMessages::install();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    return runSizes(argc, argv,
                    {"pellomar-report-bench", "--rows", "teachers", {1000, 100000}, 1, 1000000},
                    benchmark);
}
