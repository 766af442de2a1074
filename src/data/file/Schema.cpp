/*
 * Supplies the SQL text for a new database and runs none of it. The table definitions are
 * generated from TableCatalogue, while the sample rows are written out by hand, so a column
 * renamed in the catalogue must be renamed in the INSERT statements as well. The tables have to
 * exist before the sample text is executed.
 */
#include "Schema.h"

#include "TableCatalogue.h"

namespace Schema {

QString createTables() {
    QString sql;
    // Each statement ends with its own semicolon and line break, so plain concatenation gives a
    // valid script.
    for (const TableCatalogue::Table* table : TableCatalogue::tables())
        sql += table->createStatement();
    return sql;
}

QString sampleRecords() {
    // A raw string: line breaks inside the quoted values are data, such as one line per weekday in
    // schedual, so indenting those lines would change the stored text. The ids are left out for
    // SQLite to assign. The rows include cases worth trying: NULL plans for an unfinished term, a
    // score without ranking or date, full marks other than 100 (45 of 50, 27 of 30), and a remark
    // of two lines.
    return QStringLiteral(R"(
INSERT INTO student (myyear, name, school, tuition, class, grade, term, schedual, startplan, endsumrize, vocationplan) VALUES
 (2025, '李小明', '北京市海淀区实验小学', 1200.00, '小学', '四', '第一',
  '周一：语文 数学 英语 体育
周二：数学 语文 音乐 科学
周三：英语 数学 美术 语文',
  '每天阅读半小时，数学口算每天二十题，学会游泳。',
  '语文进步明显，数学计算还需细心，英语单词背得很好。',
  '去外婆家住两周，读完《西游记》少儿版，练习书法。'),
 (2025, '李小明', '北京市海淀区实验小学', 1200.00, '小学', '四', '第二',
  '周一：数学 语文 科学 体育
周二：英语 数学 语文 信息',
  '参加学校合唱团，坚持写日记。',
  '期末考试语文92分，数学95分，英语98分。',
  '暑假去青岛看海，完成暑假作业，学习编程入门。'),
 (2026, '李小明', '北京市海淀区实验小学', 1350.00, '小学', '五', '第一',
  '周一：语文 数学 英语 道德与法治',
  '提高作文水平，每周写一篇周记。', NULL, NULL);
INSERT INTO teacher (name, sex, lecture, school, telephone, address, email, mymemo) VALUES
 ('王丽华', '女', '语文', '北京市海淀区实验小学', '010-62345678', '海淀区中关村南大街12号', 'wanglh@example.com', '班主任，周三下午可以约谈。'),
 ('张建国', '男', '数学', '北京市海淀区实验小学', '13811112222', '海淀区学院路5号', 'zhangjg@example.com', NULL),
 ('Emily Clark', '女', '英语', '北京市海淀区实验小学', '13933334444', '朝阳区望京西园', 'emily.clark@example.com', '外教，可用英语交流。');
INSERT INTO mystudents (name, sex, birthday, telephone, address, school, class, email, mymemo) VALUES
 ('陈晓雨', '女', '2015-03-12', '13500001111', '海淀区双榆树小区3号楼', '北京市海淀区实验小学', '四(2)班', 'xiaoyu@example.com', '好朋友，喜欢画画。'),
 ('刘子轩', '男', '2014-11-02', '13600002222', '海淀区知春里', '北京市海淀区实验小学', '四(2)班', NULL, NULL),
 ('赵一鸣', '男', NULL, '13700003333', '海淀区苏州街', '北京市海淀区实验小学', '四(1)班', 'yiming@example.com', '足球队队友。');
INSERT INTO score (myyear, term, subject, exam, score, fullmarks, ranking, examdate, mymemo) VALUES
 (2025, '第一', '语文', '期中', 88, 100, 12, '2025-11-12', NULL),
 (2025, '第一', '数学', '期中', 91, 100, 8, '2025-11-13', NULL),
 (2025, '第一', '英语', '期中', 95, 100, 3, '2025-11-13', NULL),
 (2025, '第一', '语文', '期末', 90, 100, 9, '2026-01-15', NULL),
 (2025, '第一', '数学', '期末', 93, 100, 6, '2026-01-16', '应用题全对。'),
 (2025, '第一', '英语', '期末', 97, 100, 2, '2026-01-16', NULL),
 (2025, '第二', '数学', '月考', 45, 50, NULL, '2026-03-20', NULL),
 (2025, '第二', '语文', '期中', 89, 100, 10, '2026-04-22', NULL),
 (2025, '第二', '数学', '期中', 94, 100, 5, '2026-04-23', NULL),
 (2025, '第二', '英语', '期中', 96, 100, 3, '2026-04-23', NULL),
 (2025, '第二', '语文', '期末', 92, 100, 7, '2026-07-01', NULL),
 (2025, '第二', '数学', '期末', 95, 100, 4, '2026-07-02', '期末考试语文92分，数学95分，英语98分。
计算题还需细心。'),
 (2025, '第二', '英语', '期末', 98, 100, 1, '2026-07-02', NULL),
 (2026, '第一', '数学', '单元测验', 27, 30, NULL, NULL, '第一单元'),
 (2026, '第一', '数学', '期中', 96, 100, 3, '2026-11-11', NULL);
)");
}

} // namespace Schema
