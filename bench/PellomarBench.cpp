// pellomar-bench: speed and memory of the record engine against SQLite's own work on the
// same rows, on teacher tables of 100,000 and 1,000,000 rows of Chinese and Latin text.
//
//   pellomar-bench [--rows N]
//
// Prints one "name: value" line per figure for each size, ending with the three ratios.

#include "BenchRun.h"
#include "DataComponents.h"
#include "DatabaseMessages.h"
#include "Schema.h"
#include "SqliteDatabase.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// Rounds per timed pair, of which the smallest time is kept. It must be at least 1: with no round
// the times in BestPair would stay at their huge starting value, and measureOpen would never fill
// its memory figures, which it takes in round 0.
constexpr int repetitions = 3;
// Posts and bare updates are averaged over this many passes. The value checked afterwards is
// derived from it: (200 - 1) % 2 = 1 selects the second telephone number.
constexpr int postRepetitions = 200;

// ---- test rows ------------------------------------------------------------------

// splitmix64: the same rows on every run and every machine.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    // The state moves on by a fixed step and the mixing works on a copy, so the sequence depends
    // on the seed and the number of draws alone. Unsigned overflow wraps by definition, which the
    // arithmetic relies on.
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    // Gives 0 to n-1. n must be positive, since a zero would divide by zero.
    int below(int n) { return int(next() % std::uint64_t(n)); }
    // True for `percent` of the hundred equally likely values: chance(2) holds for 0 and 1.
    bool chance(int percent) { return below(100) < percent; }
    // The pool's length is deduced from the array, so entries can be added without keeping a
    // count. Doing so changes which entry a draw lands on, and with it the generated rows.
    template <typename T, std::size_t N> const T& pick(const T (&pool)[N]) {
        return pool[below(int(N))];
    }

private:
    std::uint64_t state_;
};

struct Syllable {
    const char* hanzi;
    const char* pinyin;
};

// Different characters may share a spelling, such as 徐 and 许, both "xu", so different names can
// lead to the same mail name.
const Syllable surnames[] = {
    {"王", "wang"},  {"李", "li"},    {"张", "zhang"}, {"刘", "liu"},   {"陈", "chen"},
    {"杨", "yang"},  {"黄", "huang"}, {"赵", "zhao"},  {"吴", "wu"},    {"周", "zhou"},
    {"徐", "xu"},    {"孙", "sun"},   {"马", "ma"},    {"朱", "zhu"},   {"胡", "hu"},
    {"郭", "guo"},   {"何", "he"},    {"高", "gao"},   {"林", "lin"},   {"罗", "luo"},
    {"郑", "zheng"}, {"梁", "liang"}, {"谢", "xie"},   {"宋", "song"},  {"唐", "tang"},
    {"许", "xu"},    {"韩", "han"},   {"冯", "feng"},  {"邓", "deng"},  {"曹", "cao"},
    {"彭", "peng"},  {"曾", "zeng"},  {"肖", "xiao"},  {"田", "tian"},  {"董", "dong"},
    {"袁", "yuan"},  {"潘", "pan"},   {"于", "yu"},    {"蒋", "jiang"}, {"蔡", "cai"},
    {"杜", "du"},    {"叶", "ye"},    {"程", "cheng"}, {"苏", "su"},    {"魏", "wei"},
    {"吕", "lv"},    {"丁", "ding"},  {"任", "ren"},   {"沈", "shen"},  {"姚", "yao"},
};

// Kept apart from the single-character surnames so that makeTeacher can give them a small share of
// their own, 2 in 100.
const Syllable compoundSurnames[] = {
    {"欧阳", "ouyang"}, {"司马", "sima"}, {"诸葛", "zhuge"}, {"上官", "shangguan"}};

const Syllable givenNames[] = {
    {"伟", "wei"},   {"芳", "fang"}, {"娜", "na"},   {"敏", "min"},  {"静", "jing"}, {"丽", "li"},
    {"强", "qiang"}, {"磊", "lei"},  {"军", "jun"},  {"洋", "yang"}, {"勇", "yong"}, {"艳", "yan"},
    {"杰", "jie"},   {"娟", "juan"}, {"涛", "tao"},  {"明", "ming"}, {"超", "chao"}, {"秀", "xiu"},
    {"霞", "xia"},   {"平", "ping"}, {"刚", "gang"}, {"桂", "gui"},  {"英", "ying"}, {"华", "hua"},
    {"建", "jian"},  {"国", "guo"},  {"文", "wen"},  {"红", "hong"}, {"玉", "yu"},   {"兰", "lan"},
    {"春", "chun"},  {"晓", "xiao"}, {"海", "hai"},  {"燕", "yan"},  {"志", "zhi"},  {"鹏", "peng"},
    {"宇", "yu"},    {"婷", "ting"}, {"雪", "xue"},  {"慧", "hui"},  {"佳", "jia"},  {"欣", "xin"},
    {"思", "si"},    {"雨", "yu"},   {"嘉", "jia"},  {"琳", "lin"},  {"子", "zi"},   {"轩", "xuan"},
    {"梓", "zi"},    {"涵", "han"},  {"浩", "hao"},  {"然", "ran"},  {"博", "bo"},   {"凯", "kai"},
    {"宁", "ning"},  {"颖", "ying"}, {"倩", "qian"}, {"瑞", "rui"},  {"泽", "ze"},   {"晨", "chen"},
    {"阳", "yang"},  {"一", "yi"},   {"诗", "shi"},  {"悦", "yue"},  {"怡", "yi"},   {"俊", "jun"},
    {"峰", "feng"},  {"岩", "yan"},  {"斌", "bin"},  {"立", "li"},
};

const char* const lectures[] = {"语文", "数学", "英语",     "物理",       "化学",
                                "生物", "历史", "地理",     "道德与法治", "音乐",
                                "美术", "体育", "信息技术", "科学",       "书法"};

struct City {
    const char* name;
    const char* areaCode;
    // A vector because the cities have different numbers of districts. The list must not be empty,
    // as its size is passed to Random::below.
    std::vector<const char*> districts;
};

const City cities[] = {
    {"北京市", "010", {"海淀区", "朝阳区", "西城区", "东城区", "丰台区"}},
    {"上海市", "021", {"浦东新区", "徐汇区", "静安区", "杨浦区"}},
    {"广州市", "020", {"天河区", "越秀区", "海珠区"}},
    {"深圳市", "0755", {"南山区", "福田区", "罗湖区"}},
    {"杭州市", "0571", {"西湖区", "拱墅区", "滨江区"}},
    {"成都市", "028", {"武侯区", "锦江区", "青羊区"}},
    {"南京市", "025", {"鼓楼区", "玄武区", "建邺区"}},
    {"武汉市", "027", {"武昌区", "洪山区", "江汉区"}},
};

const char* const schoolKinds[] = {"实验小学",   "第一中学", "第二中学",         "第三十五中学",
                                   "外国语学校", "育才小学", "师范大学附属中学", "中心小学",
                                   "实验中学",   "育英学校"};

const char* const streets[] = {"中关村南大街", "学院路", "人民路",   "解放路",   "建设路",
                               "中山路",       "和平街", "长安街",   "文化路",   "望京西园",
                               "科技园路",     "知春路", "南京西路", "天河北路", "春熙路"};

const char* const mailDomains[] = {"qq.com",   "163.com",   "126.com",
                                   "sina.com", "gmail.com", "school.edu.cn"};

// Each remark ends with its own full stop, so makeTeacher can join several with nothing between
// them.
const char* const remarks[] = {"班主任，周三下午可以约谈。",
                               "家长会时间另行通知。",
                               "可以通过微信联系。",
                               "外教，可用英语交流。",
                               "负责数学兴趣小组。",
                               "孩子的作文指导老师。",
                               "周末有课外辅导班。",
                               "电话请在晚上七点前打。",
                               "Prefers e-mail, replies within a day.",
                               "带过孩子两年，非常认真负责。",
                               "课后可以在办公室找到。",
                               "Office hours: Tue 15:30-16:30."};

// Builds text rather than a number, so leading zeros survive and the length is exactly `count`.
std::string digits(Random& random, int count) {
    std::string out;
    for (int i = 0; i < count; ++i)
        out += char('0' + random.below(10));
    return out;
}

struct Teacher {
    std::string name, sex, lecture, school, telephone, address, email, memo;
    // Tells a teacher without a remark from one with text, so that createDatabase can bind an
    // empty QVariant instead of an empty string.
    bool hasMemo = false;
};

// Draws one teacher from the shared generator. The number of draws varies with the branches taken,
// so adding or removing one anywhere shifts the rows that follow and makes figures incomparable
// with earlier runs.
Teacher makeTeacher(Random& random) {
    Teacher t;
    std::string mailName;
    // Two or three characters: a surname with one or two given characters, or a compound
    // surname with one.
    if (random.chance(2)) {
        const Syllable& surname = random.pick(compoundSurnames);
        const Syllable& given = random.pick(givenNames);
        t.name = std::string(surname.hanzi) + given.hanzi;
        mailName = std::string(surname.pinyin) + given.pinyin;
    } else {
        const Syllable& surname = random.pick(surnames);
        t.name = surname.hanzi;
        mailName = surname.pinyin;
        // Three characters in 60 of 100 cases, two in the rest.
        const int given = random.chance(60) ? 2 : 1;
        for (int i = 0; i < given; ++i) {
            const Syllable& g = random.pick(givenNames);
            t.name += g.hanzi;
            // Each given syllable goes into the mail name either whole or as its first letter. 李晓明
            // can become "lixiaoming", "lixiaom", "lixming" or "lixm".
            mailName += random.chance(50) ? std::string(g.pinyin) : std::string(1, g.pinyin[0]);
        }
    }
    t.sex = random.chance(55) ? "女" : "男";
    t.lecture = random.pick(lectures);

    const City& city = random.pick(cities);
    // Chosen once and used for both the school and the address, so the two agree within a row.
    const char* district = city.districts[std::size_t(random.below(int(city.districts.size())))];
    t.school = std::string(city.name) + district + random.pick(schoolKinds);

    if (random.chance(75)) {
        static const char* const prefixes[] = {"13", "15", "17", "18", "19"};
        // Two digits of prefix and nine drawn ones make an eleven-digit mobile number.
        t.telephone = std::string(random.pick(prefixes)) + digits(random, 9);
    } else {
        // A landline takes the area code of the school's city, for example "0755-" and eight
        // digits.
        t.telephone = std::string(city.areaCode) + "-" + digits(random, 8);
    }

    t.address =
        std::string(district) + random.pick(streets) + std::to_string(1 + random.below(300)) + "号";
    // Half the addresses also get a building, entrance and room. The room is a floor, a "0" and a
    // door: floor 12 and door 3 give "1203室".
    if (random.chance(50))
        t.address += std::to_string(1 + random.below(30)) + "号楼" +
                     std::to_string(1 + random.below(6)) + "单元" +
                     std::to_string(1 + random.below(20)) + "0" +
                     std::to_string(1 + random.below(4)) + "室";

    if (random.chance(40))
        mailName += std::to_string(random.below(10000));
    t.email = mailName + "@" + random.pick(mailDomains);

    // About one teacher in three has a remark, made of one to three entries. The same entry may be
    // drawn twice.
    t.hasMemo = random.below(3) == 0;
    if (t.hasMemo) {
        const int parts = 1 + random.below(3);
        for (int i = 0; i < parts; ++i)
            t.memo += random.pick(remarks);
    }
    return t;
}

// ---- the database ---------------------------------------------------------------

QVariant text(const std::string& utf8) {
    // The length is passed along, so the text is not scanned for a terminating zero.
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

// A new file with the program's schema and `rows` teachers, written in one transaction.
void createDatabase(const QString& path, int rows) {
    QFile file(path); // an empty file is an empty database
    // NewOnly makes the open fail if the file already exists, so an existing database is never
    // filled a second time.
    if (!file.open(QIODevice::NewOnly))
        throw std::runtime_error("cannot create " + path.toStdString());
    file.close();
    SqliteDatabase db;
    db.open(path);
    db.execute(Schema::createTables());
    // Without an explicit transaction each INSERT would be one of its own, with its own commit to
    // disk, and filling a million rows would take far longer.
    db.execute(QStringLiteral("BEGIN"));
    // Prepared after the tables are created, since SQLite resolves table and column names while
    // preparing.
    SqliteStatement insert =
        db.prepare(QStringLiteral("INSERT INTO teacher (name, sex, lecture, school, telephone, "
                                  "address, email, mymemo) VALUES (?,?,?,?,?,?,?,?)"));
    // The fixed seed and the row-by-row drawing make a smaller table the beginning of a larger
    // one: the first 100,000 teachers are the same in both default sizes.
    Random random(20260101);
    for (int i = 0; i < rows; ++i) {
        const Teacher t = makeTeacher(random);
        insert.bind(1, text(t.name));
        insert.bind(2, text(t.sex));
        insert.bind(3, text(t.lecture));
        insert.bind(4, text(t.school));
        insert.bind(5, text(t.telephone));
        insert.bind(6, text(t.address));
        insert.bind(7, text(t.email));
        insert.bind(8, t.hasMemo ? text(t.memo) : QVariant());
        insert.step();
        // SQLite accepts new bindings only on a statement that has been reset, so this has to come
        // before the next row's binds.
        insert.reset();
    }
    db.execute(QStringLiteral("COMMIT"));
}

// Every value of every row as text, the cheapest read SQLite offers; returns the rows.
int readAllAsText(SqliteStatement& statement, std::size_t& bytes) {
    const int columns = statement.columnCount();
    int rows = 0;
    while (statement.step()) {
        for (int c = 0; c < columns; ++c)
            bytes += std::size_t(statement.text(c).size());
        ++rows;
    }
    return rows;
}

// ---- measuring ------------------------------------------------------------------

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
    // A steady clock is not moved by changes to the system time, so a difference can't turn
    // negative.
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Takes any callable and ignores what it returns. An exception from it passes straight through, so
// a failed run yields no time.
double timeMs(const auto& run) {
    const auto start = Clock::now();
    run();
    return millisecondsSince(start);
}

// The best of `repetitions` runs each of SQLite's own work and the engine's, in
// milliseconds. The two alternate, so a busy machine slows both alike.
struct BestPair {
    // Both start at the largest double, so the first measured time always replaces them.
    double sqliteMs = std::numeric_limits<double>::max();
    double engineMs = std::numeric_limits<double>::max();
};

// The two callables differ. `sqliteRun` is timed here as a whole, while `engineRun` receives the
// round number and returns its own milliseconds, which lets it keep setup and checks out of the
// time.
BestPair bestOfAlternating(const auto& sqliteRun, const auto& engineRun) {
    BestPair best;
    for (int i = 0; i < repetitions; ++i) {
        best.sqliteMs = std::min(best.sqliteMs, timeMs(sqliteRun));
        best.engineMs = std::min(best.engineMs, engineRun(i));
    }
    return best;
}

// A figure from /proc/self/status, in bytes (0 when absent).
long long statusBytes(const char* key) {
    // The kernel writes lines such as "VmRSS:     2048 kB". Requiring the colon right after the
    // key rules out longer names with the same beginning, and atoll skips the blanks and stops at
    // the unit, so this line gives 2048 * 1024 = 2097152.
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::size_t keyLength = std::strlen(key);
    while (std::getline(status, line))
        if (line.compare(0, keyLength, key) == 0 && line.size() > keyLength &&
            line[keyLength] == ':')
            return std::atoll(line.c_str() + keyLength + 1) * 1024;
    return 0;
}

// Lets VmHWM start again from the current resident size, so the peak seen afterwards
// belongs to what runs next. Returns false where the kernel does not offer it.
bool resetPeakMemory() {
    std::ofstream clearRefs("/proc/self/clear_refs");
    clearRefs << "5";
    // The stream buffers the write, so a refusal by the kernel shows in its state only after the
    // flush. If the file could not be opened, the stream has already failed and the result is
    // false as well.
    clearRefs.flush();
    return bool(clearRefs);
}

void releaseFreedMemory() {
#ifdef __GLIBC__
    // Hands free heap pages back to the system. Otherwise an open could reuse pages already
    // counted as resident, and its growth would look smaller than it is.
    malloc_trim(0);
#endif
}

// SQLite's own read: every row and column of teacher, each value taken as text, on a
// connection opened for the read as the record set's is.
void sqliteRead(const QString& path, int expectedRows) {
    SqliteDatabase db;
    db.open(path);
    SqliteStatement statement = db.prepare(QStringLiteral("SELECT * FROM \"teacher\""));
    std::size_t bytes = 0;
    const int rows = readAllAsText(statement, bytes);
    if (rows != expectedRows || bytes == 0)
        throw std::runtime_error("SQLite read " + std::to_string(rows) + " rows");
}

struct OpenFigures {
    double sqliteReadMs = 0;
    double ms = 0;
    std::size_t snapshotBytes = 0;
    long long peakGrowth = 0;
    long long retainedGrowth = 0;
    // False when the peak could not be reset. peakGrowth may then include an earlier, higher peak,
    // and benchmark prints it under a name that marks it as an upper bound.
    bool peakExact = false;
};

// Opening teachersTable on a fresh set of data components (snapshot plus field binding)
// against SQLite's own read. The memory figures come from the first open, made on memory
// handed back to the system beforehand, as at the program's start.
OpenFigures measureOpen(const QString& path, int expectedRows) {
    OpenFigures figures;
    auto open = [&](int repetition) {
        // New components in each round make the table load from the file again. Constructing them
        // stays outside the timed part.
        DataComponents components(path);
        Table& table = components.teachersTable;
        // The order matters: free memory goes back first, then the peak is reset to the reduced
        // size, then the baseline is read. Another order would count old heap pages in the peak or
        // the baseline.
        releaseFreedMemory();
        const bool peakExact = resetPeakMemory();
        const long long rssBefore = statusBytes("VmRSS");
        const double ms = timeMs([&] { table.open(); });
        // Read directly after the open, before the checks below can allocate anything.
        const long long peakAfter = statusBytes("VmHWM");
        const long long rssAfter = statusBytes("VmRSS");
        if (table.recordCount() != expectedRows)
            throw std::runtime_error("teachADOTable opened with a wrong row count");
        // Later rounds run on a heap shaped by the earlier ones, so their growth would not show
        // what a first open costs.
        if (repetition == 0) {
            figures.snapshotBytes = table.snapshotMemory();
            figures.peakGrowth = peakAfter - rssBefore;
            figures.retainedGrowth = rssAfter - rssBefore;
            figures.peakExact = peakExact;
        }
        return ms;
    };
    const BestPair best = bestOfAlternating([&] { sqliteRead(path, expectedRows); }, open);
    figures.sqliteReadMs = best.sqliteMs;
    figures.ms = best.engineMs;
    return figures;
}

// Supplies a name known to be in the table, so measureSearch must find at least one row. A missing
// id and an empty name both end in the exception.
QString nameOfRow(const QString& path, int id) {
    SqliteDatabase db;
    db.open(path);
    SqliteStatement statement = db.prepare(QStringLiteral("SELECT name FROM teacher WHERE id=?"));
    statement.bind(1, id);
    const QString name = statement.step() ? statement.value(0).toString() : QString();
    if (name.isEmpty())
        throw std::runtime_error("no teacher with id " + std::to_string(id));
    return name;
}

struct SearchFigures {
    double ms = 0;
    double sqliteMs = 0;
    int rows = 0;
};

// A name search through teachersQuery (close, set the parameter, open) against the same
// statement read bare, each value taken as text.
SearchFigures measureSearch(const QString& path, const QString& name) {
    SearchFigures figures;
    DataComponents components(path);
    // Opened before the timing, so neither side pays for connecting.
    components.connection.open();
    Query& query = components.teachersQuery;
    const SqliteDatabase& db = components.connection.database();
    // Taken from the query itself, so both sides run the same statement even if its text changes.
    const QString sql = query.commandText();
    int bareRows = 0;
    auto bareSearch = [&] {
        SqliteStatement statement = db.prepare(sql);
        // Binds by position, which relies on the name being the statement's first parameter.
        statement.bind(1, name);
        std::size_t bytes = 0;
        bareRows = readAllAsText(statement, bytes);
    };
    auto search = [&](int) {
        return timeMs([&] {
            query.close();
            query.setParameterText(QStringLiteral("name"), name);
            query.open();
        });
    };
    const BestPair best = bestOfAlternating(bareSearch, search);
    figures.ms = best.engineMs;
    figures.sqliteMs = best.sqliteMs;
    figures.rows = query.recordCount();
    // Comparing the counts alone would accept two empty results, so zero rows are refused too.
    if (bareRows != figures.rows || figures.rows == 0)
        throw std::runtime_error("the name search found a different number of rows");
    return figures;
}

struct PostFigures {
    double postMs = 0;
    double updateMs = 0;
};

// One edit-and-post of the telephone on a middle row of teachersTable against a bare
// prepared single-row UPDATE of the row before it on the same connection. The two alternate,
// so both meet the same disk; each changes the value every time.
PostFigures measurePost(const QString& path, int rows) {
    DataComponents components(path);
    Table& table = components.teachersTable;
    table.open();
    // Needs at least two rows, because the row before the middle one is used as well. Two rows
    // give 1 and 0; 100,000 give 50,000 and 49,999.
    const int middle = rows / 2;
    table.moveTo(middle);
    Field* telephone = table.fieldByName(QStringLiteral("telephone"));
    // The id column is found by name, so its place in the table's column order doesn't matter.
    int idColumn = -1;
    for (std::size_t c = 0; c < table.columns().size(); ++c)
        if (table.columns()[c].name == QLatin1String("id"))
            idColumn = int(c);
    const qint64 postedId = table.valueAt(middle, idColumn).toLongLong();
    // The bare UPDATE gets a neighbouring row, so it never changes the stored copy of the row that
    // the record set is editing.
    const qint64 otherId = table.valueAt(middle - 1, idColumn).toLongLong();

    const SqliteDatabase& db = components.connection.database();
    // Prepared once, so the bare figure covers binding, running and resetting but not parsing the
    // SQL.
    SqliteStatement update =
        db.prepare(QStringLiteral("UPDATE teacher SET telephone=? WHERE id=?"));

    // Indexed by i % 2, so consecutive passes write different values. The warm-up ends with i = 3,
    // the second value, and the measured loop starts with i = 0, the first, so the change holds
    // across the two loops.
    const QString postValues[] = {QStringLiteral("13800138000"), QStringLiteral("010-62345678")};

    auto post = [&](int i) {
        table.edit();
        telephone->setText(postValues[i % 2]);
        table.post();
    };
    auto bareUpdate = [&](int i) {
        update.bind(1, postValues[i % 2]);
        update.bind(2, otherId);
        update.step();
        update.reset();
        // An UPDATE that matches no row still succeeds in SQLite, so the count of changed rows is
        // what proves that work was done.
        if (db.changes() != 1)
            throw std::runtime_error("the bare update changed no row");
    };

    for (int i = 0; i < 4; ++i) { // warm both paths up
        post(i);
        bareUpdate(i);
    }
    double postTotal = 0;
    double updateTotal = 0;
    // Each side is summed separately, and slow passes stay in the average instead of being dropped
    // as in bestOfAlternating.
    for (int i = 0; i < postRepetitions; ++i) {
        auto start = Clock::now();
        post(i);
        postTotal += millisecondsSince(start);
        start = Clock::now();
        bareUpdate(i);
        updateTotal += millisecondsSince(start);
    }
    const QString last = postValues[(postRepetitions - 1) % 2];
    // Checks the record set's own copy first; the file is checked separately below, since either
    // could be right without the other.
    if (telephone->asString() != last)
        throw std::runtime_error("the posted value is not in the record set");
    // `telephone` must not be used after this point. The connection is still needed, as the next
    // statement is prepared on it.
    components.teachersTable.close();
    SqliteStatement stored = db.prepare(QStringLiteral("SELECT telephone FROM teacher WHERE id=?"));
    stored.bind(1, postedId);
    // The value is read only if step found a row.
    const bool written = stored.step() && stored.value(0).toString() == last;
    if (!written)
        throw std::runtime_error("the posted value did not reach the file");

    return {postTotal / postRepetitions, updateTotal / postRepetitions};
}

// ---- output ---------------------------------------------------------------------

void benchmark(int rows) {
    // Removes the folder and the database in it when the function ends, also when an exception
    // leaves it.
    QTemporaryDir folder;
    if (!folder.isValid())
        throw std::runtime_error("cannot create a temporary folder");
    const QString path = folder.filePath(QStringLiteral("studbs.db"));
    createDatabase(path, rows);
    // Taken before measurePost changes two rows, so it is the size of the file as generated.
    const long long fileBytes = QFileInfo(path).size();

    const OpenFigures open = measureOpen(path, rows);
    const SearchFigures search = measureSearch(path, nameOfRow(path, rows / 2));
    // Comes last because it writes to the file, while the other two measurements only read
    // teachers.
    const PostFigures post = measurePost(path, rows);

    printFigure("rows", (long long)rows);
    printFigure("file_bytes", fileBytes);
    printFigure("sqlite_read_ms", open.sqliteReadMs);
    printFigure("open_ms", open.ms);
    printFigure("snapshot_bytes", (long long)open.snapshotBytes);
    printFigure(open.peakExact ? "open_peak_rss_growth_bytes"
                               : "open_peak_rss_growth_bytes_upper_bound",
                open.peakGrowth);
    printFigure("open_retained_rss_growth_bytes", open.retainedGrowth);
    printFigure("search_ms", search.ms);
    printFigure("sqlite_search_ms", search.sqliteMs);
    printFigure("search_rows", (long long)search.rows);
    printFigure("post_ms", post.postMs);
    printFigure("sqlite_update_ms", post.updateMs);
    // The engine's time divided by SQLite's: 300 ms against 200 ms gives 1.5, and a value below 1
    // means the engine was faster.
    printFigure("open_vs_sqlite_ratio", open.ms / open.sqliteReadMs);
    printFigure("snapshot_memory_vs_file_ratio", double(open.snapshotBytes) / double(fileBytes));
    printFigure("post_vs_sqlite_ratio", post.postMs / post.updateMs);
}

} // namespace

int main(int argc, char** argv) {
    DatabaseMessages::install();
    const SizeOption rows{"pellomar-bench",  "--rows", "rows of teacher",
                          {100000, 1000000}, 2,        100000000};
    return runSizes(argc, argv, rows, [](long n) {
        SqliteDatabase::initializeEngine();
        // benchmark takes an int, which holds the 100,000,000 named in the option above without
        // loss.
        benchmark(int(n));
    });
}
