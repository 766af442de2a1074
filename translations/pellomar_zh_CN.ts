<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>AccessFile</name>
    <message>
        <source>&quot;%1&quot; is damaged: %2 cannot be read; repair it in Access (Compact and Repair) and import it again</source>
        <translation>“%1”已经损坏：无法读取%2；请在 Access 里修复它（压缩和修复数据库），然后再导入</translation>
    </message>
    <message>
        <source>its first page</source>
        <translation>它的第一页</translation>
    </message>
    <message>
        <source>its list of tables</source>
        <translation>它的表清单</translation>
    </message>
    <message>
        <source>the definition of table &quot;%1&quot;</source>
        <translation>表“%1”的定义</translation>
    </message>
    <message>
        <source>the columns of table &quot;%1&quot;</source>
        <translation>表“%1”的列</translation>
    </message>
    <message>
        <source>part of it (libmdb: &quot;%1&quot;)</source>
        <translation>其中一部分（读取程序报告：“%1”）</translation>
    </message>
</context>
<context>
    <name>AccessHeader</name>
    <message>
        <source>&quot;%1&quot; is not an Access database file (.mdb); give the file Access keeps the records in</source>
        <translation>“%1”不是 Access 数据库文件（.mdb）；请给出 Access 保存记录的那个文件</translation>
    </message>
    <message>
        <source>The Access file &quot;%1&quot; does not exist</source>
        <translation>Access 文件“%1”不存在</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a folder, not an Access file</source>
        <translation>“%1”是一个文件夹，不是 Access 文件</translation>
    </message>
    <message>
        <source>The Access file &quot;%1&quot; cannot be read (%2)</source>
        <translation>无法读取 Access 文件“%1”（%2）</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is an Access file of a version this import does not know (%2); save it from Access as an Access 2000-2003 file (.mdb) and import that</source>
        <translation>“%1”是导入功能不认识的 Access 版本（%2）；请在 Access 里把它另存为 Access 2000-2003 格式的文件（.mdb），再导入那个文件</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is damaged: it is not a whole number of pages (%2 bytes), as happens when a copy is cut short; import the original file or a good copy of it</source>
        <translation>“%1”已经损坏：它的大小（%2 字节）不是整数个页，复制没有完成时会这样；请导入原来的文件或一份完好的副本</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is protected by a password; open it in Access, remove the password (Tools, Security) and import it again</source>
        <translation>“%1”设有密码；请在 Access 里打开它，去掉密码（工具、安全），然后再导入</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is encoded or encrypted; open it in Access, decode or decrypt it (Tools, Security) and import it again</source>
        <translation>“%1”经过编码或加密；请在 Access 里打开它，解码或解密（工具、安全），然后再导入</translation>
    </message>
</context>
<context>
    <name>AccessImport</name>
    <message>
        <source>%1 (no such column in Pellomar)</source>
        <translation>%1（Pellomar 里没有这一列）</translation>
    </message>
    <message>
        <source>%1 (%2 is not copied)</source>
        <translation>%1（%2类型的数据不复制）</translation>
    </message>
    <message>
        <source>%1 (a second column of that name)</source>
        <translation>%1（同名的第二列）</translation>
    </message>
    <message>
        <source>Row %1 of table &quot;%2&quot; in &quot;%3&quot; cannot be copied: %4</source>
        <translation>“%3”中表“%2”的第 %1 行无法复制：%4</translation>
    </message>
    <message>
        <source>&quot;%1&quot; holds none of the tables student, teacher and mystudents; nothing was imported</source>
        <translation>“%1”里没有 student、teacher、mystudents 这几张表中的任何一张；什么也没有导入</translation>
    </message>
</context>
<context>
    <name>AccessTable</name>
    <message>
        <source>Yes/No</source>
        <translation>是/否</translation>
    </message>
    <message>
        <source>Byte</source>
        <translation>字节</translation>
    </message>
    <message>
        <source>Integer</source>
        <translation>整型</translation>
    </message>
    <message>
        <source>Long Integer</source>
        <translation>长整型</translation>
    </message>
    <message>
        <source>Currency</source>
        <translation>货币</translation>
    </message>
    <message>
        <source>Single</source>
        <translation>单精度型</translation>
    </message>
    <message>
        <source>Double</source>
        <translation>双精度型</translation>
    </message>
    <message>
        <source>Date/Time</source>
        <translation>日期/时间</translation>
    </message>
    <message>
        <source>Binary</source>
        <translation>二进制</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>文本</translation>
    </message>
    <message>
        <source>OLE Object</source>
        <translation>OLE 对象</translation>
    </message>
    <message>
        <source>Memo</source>
        <translation>备注</translation>
    </message>
    <message>
        <source>Replication ID</source>
        <translation>同步复制标识</translation>
    </message>
    <message>
        <source>Decimal</source>
        <translation>小数</translation>
    </message>
    <message>
        <source>kind %1</source>
        <translation>类型 %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is damaged: %2 of table &quot;%3&quot; cannot be read; repair it in Access (Compact and Repair) and import it again</source>
        <translation>“%1”已经损坏：无法读取表“%3”的%2；请在 Access 里修复它（压缩和修复数据库），然后再导入</translation>
    </message>
    <message>
        <source>row %1 of %2</source>
        <translation>第 %1 行（共 %2 行）</translation>
    </message>
    <message>
        <source>row %1</source>
        <translation>第 %1 行</translation>
    </message>
    <message>
        <source>column &quot;%1&quot; of row %2</source>
        <translation>第 %2 行的“%1”列</translation>
    </message>
    <message>
        <source>the long text in column &quot;%1&quot; of row %2</source>
        <translation>第 %2 行“%1”列的长文本</translation>
    </message>
</context>
<context>
    <name>BackupChooser</name>
    <message>
        <source>Restore</source>
        <translation>恢复</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>BackupRestore</name>
    <message>
        <source>No backup of &quot;%1&quot; in &quot;%2&quot; passes the check, so there is none to restore</source>
        <translation>“%2”里没有“%1”的完好备份，所以没有可以恢复的备份</translation>
    </message>
    <message>
        <source>Choose the backup of &quot;%1&quot; to restore. The file as it is now is kept as a backup of its own first.</source>
        <translation>请选择要恢复的“%1”的备份。恢复之前，文件现在的样子会先另存为一份备份。</translation>
    </message>
</context>
<context>
    <name>Backups</name>
    <message>
        <source>The backup &quot;%1&quot; fails the database check, so it was not restored: %2</source>
        <translation>备份“%1”没有通过数据库检查，所以没有恢复：%2</translation>
    </message>
    <message>
        <source>the copy of the backup &quot;%1&quot; fails the database check</source>
        <translation>备份“%1”的副本没有通过数据库检查</translation>
    </message>
    <message>
        <source>Keep it as it is; no backup of it in &quot;%1&quot; passes the check, so look for another copy of it</source>
        <translation>请保留它原样不动；“%1”里没有一份它的备份通过检查，请另找一份它的副本</translation>
    </message>
    <message>
        <source>The daily backup of &quot;%1&quot; could not be made in the folder &quot;%2&quot;: %3. The records themselves are untouched; Pellomar tries again at its next start</source>
        <translation>没能在文件夹“%2”里做“%1”的每日备份：%3。记录本身没有受影响；Pellomar 下次启动时会再试</translation>
    </message>
    <message>
        <source>The database file &quot;%1&quot; fails SQLite&apos;s integrity check, so no daily backup was made of it and the backups in &quot;%2&quot; stay as they are. %3</source>
        <translation>数据文件“%1”没有通过 SQLite 的完整性检查，所以没有给它做每日备份，“%2”里的备份保持原样。%3</translation>
    </message>
    <message>
        <source>the folder cannot be made</source>
        <translation>无法建立这个文件夹</translation>
    </message>
    <message>
        <source>Keep it as it is under another name, and restore the newest sound backup while Pellomar is closed: pellomar-db restore &quot;%1&quot; &quot;%2&quot;</source>
        <translation>请把它改个名字原样保留，然后在 Pellomar 关闭时恢复最新的一份完好的备份：pellomar-db restore &quot;%1&quot; &quot;%2&quot;</translation>
    </message>
    <message>
        <source>no records at all</source>
        <translation>空的，没有任何记录</translation>
    </message>
    <message>
        <source>1 term</source>
        <translation>1 个学期</translation>
    </message>
    <message>
        <source>%1 terms</source>
        <translation>%1 个学期</translation>
    </message>
    <message>
        <source>1 teacher</source>
        <translation>1 位老师</translation>
    </message>
    <message>
        <source>%1 teachers</source>
        <translation>%1 位老师</translation>
    </message>
    <message>
        <source>1 classmate</source>
        <translation>1 位同学</translation>
    </message>
    <message>
        <source>%1 classmates</source>
        <translation>%1 位同学</translation>
    </message>
    <message>
        <source>1 score</source>
        <translation>1 条成绩</translation>
    </message>
    <message>
        <source>%1 scores</source>
        <translation>%1 条成绩</translation>
    </message>
    <message>
        <source>, </source>
        <translation>、</translation>
    </message>
    <message>
        <source>%1 at %2: %3</source>
        <translation>%1 %2：%3</translation>
    </message>
    <message>
        <source>The copy of &quot;%1&quot; as it is now could not be made in the folder &quot;%2&quot;: %3. The records themselves are untouched</source>
        <translation>未能在文件夹“%2”里为“%1”做一份现在的备份：%3。记录本身没有受影响</translation>
    </message>
</context>
<context>
    <name>CodePageDecoder</name>
    <message>
        <source>&quot;%1&quot; is no code page iconv knows (iconv --list names them, for example GBK or CP1252)</source>
        <translation>iconv 不认识代码页“%1”（iconv --list 会列出所有代码页，例如 GBK 或 CP1252）</translation>
    </message>
</context>
<context>
    <name>ColumnName</name>
    <message>
        <source>myyear</source>
        <translation>年份</translation>
    </message>
    <message>
        <source>name</source>
        <translation>姓名</translation>
    </message>
    <message>
        <source>school</source>
        <translation>学校</translation>
    </message>
    <message>
        <source>tuition</source>
        <translation>学费</translation>
    </message>
    <message>
        <source>class</source>
        <translation>学校类型</translation>
    </message>
    <message>
        <source>grade</source>
        <translation>年级</translation>
    </message>
    <message>
        <source>term</source>
        <translation>学期</translation>
    </message>
    <message>
        <source>schedual</source>
        <translation>课程表</translation>
    </message>
    <message>
        <source>startplan</source>
        <translation>学期计划</translation>
    </message>
    <message>
        <source>endsumrize</source>
        <translation>学期总结</translation>
    </message>
    <message>
        <source>vocationplan</source>
        <translation>假期规划</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Shows this help and ends.</source>
        <translation>显示这份说明，然后结束。</translation>
    </message>
    <message>
        <source>Shows the program&apos;s version and ends.</source>
        <translation>显示程序的版本，然后结束。</translation>
    </message>
    <message>
        <source>The database file to open (default: %1, made empty on the very first start). It must exist; create one with pellomar-db init.</source>
        <translation>要打开的数据库文件（默认是 %1，第一次启动时自动建立一个空的）。这个文件必须已经存在；新的数据库可以用 pellomar-db init 建立。</translation>
    </message>
    <message>
        <source>file</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>Pellomar keeps a child&apos;s school records: the study terms, the teachers, the classmates and the scores.</source>
        <translation>Pellomar 记录孩子的学习情况：每个学期的学习记录、老师、同学和成绩。</translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <translation>多余的参数“%1”。</translation>
    </message>
    <message>
        <source>%1: %2
Try &apos;%1 --help&apos; for more information.
</source>
        <translation>%1：%2
运行“%1 --help”可以看到用法说明。
</translation>
    </message>
</context>
<context>
    <name>ComponentName</name>
    <message>
        <source>stucon</source>
        <translation>数据库连接</translation>
    </message>
    <message>
        <source>stuADOTable</source>
        <translation>学习记录</translation>
    </message>
    <message>
        <source>stuDataSource</source>
        <translation>学习记录</translation>
    </message>
    <message>
        <source>teachADOTable</source>
        <translation>老师</translation>
    </message>
    <message>
        <source>teachADOQuery</source>
        <translation>老师（按姓名查找）</translation>
    </message>
    <message>
        <source>teachDataSource</source>
        <translation>老师</translation>
    </message>
    <message>
        <source>mystuADOTable</source>
        <translation>同学</translation>
    </message>
    <message>
        <source>mystuADOQuery</source>
        <translation>同学（按姓名查找）</translation>
    </message>
    <message>
        <source>mystuDataSource</source>
        <translation>同学</translation>
    </message>
    <message>
        <source>scoreADOQuery</source>
        <translation>成绩列表</translation>
    </message>
    <message>
        <source>scoreDataSource</source>
        <translation>成绩</translation>
    </message>
</context>
<context>
    <name>CsvExport</name>
    <message>
        <source>the disk holding it is full</source>
        <translation>它所在的磁盘已满</translation>
    </message>
    <message>
        <source>the system refused to write it whole, as when the disk is full or the file would be larger than allowed</source>
        <translation>系统拒绝把它完整写入，磁盘已满或文件超过允许的大小时会这样</translation>
    </message>
    <message>
        <source>&quot;%1&quot; already holds %2; nothing was exported. Choose another folder or move those files away</source>
        <translation>“%1”里已经有%2；什么也没有导出。请换一个文件夹，或者把这些文件移走</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a file, not a folder; nothing was exported</source>
        <translation>“%1”是一个文件，不是文件夹；什么也没有导出</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; cannot be made; nothing was exported</source>
        <translation>无法建立文件夹“%1”；什么也没有导出</translation>
    </message>
    <message>
        <source>No file can be written in the folder &quot;%1&quot; (%2); nothing was exported</source>
        <translation>无法在文件夹“%1”里写文件（%2）；什么也没有导出</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be written (%2); nothing was exported</source>
        <translation>无法写入“%1”（%2）；什么也没有导出</translation>
    </message>
    <message>
        <source>it appeared meanwhile</source>
        <translation>它在导出过程中出现了</translation>
    </message>
    <message>
        <source>No folder can be made in &quot;%1&quot; (%2); nothing was exported</source>
        <translation>无法在“%1”里建立文件夹（%2）；什么也没有导出</translation>
    </message>
    <message>
        <source>files appeared in it meanwhile</source>
        <translation>这期间里面出现了文件</translation>
    </message>
</context>
<context>
    <name>DataError</name>
    <message>
        <source>%1: %2</source>
        <translation>%1：%2</translation>
    </message>
</context>
<context>
    <name>DatabaseCheck</name>
    <message>
        <source>%1 and %2</source>
        <translation>%1和%2</translation>
    </message>
    <message>
        <source>, </source>
        <translation>、</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is empty: it is not a Pellomar database</source>
        <translation>文件“%1”是空的：它不是 Pellomar 数据库</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is not a Pellomar database: it has none of the tables %2</source>
        <translation>文件“%1”不是 Pellomar 数据库：%2这几张表它一张也没有</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is not a complete Pellomar database: it has no table %2</source>
        <translation>文件“%1”不是完整的 Pellomar 数据库：它没有%2表</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is not a complete Pellomar database: it has no tables %2</source>
        <translation>文件“%1”不是完整的 Pellomar 数据库：它没有%2这几张表</translation>
    </message>
    <message>
        <source>%1. Open the right file with --database, or make a new database with &quot;pellomar-db init&quot; and a new file name</source>
        <translation>%1。请用 --database 打开正确的文件，或者用“pellomar-db init”和一个新的文件名建立新的数据库</translation>
    </message>
</context>
<context>
    <name>DatabaseMessages</name>
    <message>
        <source>The SQLite database engine could not be started (%1)</source>
        <translation>SQLite 数据库引擎无法启动（%1）。请重新安装 Pellomar 后再试。</translation>
    </message>
    <message>
        <source>The installed SQLite library (%1) lacks column metadata; Pellomar needs SQLite 3.8 or later built with it</source>
        <translation>已安装的 SQLite 库（%1）缺少列元数据功能；Pellomar 需要 3.8 或更新、带有此功能的 SQLite 库。请更新系统的 SQLite 库。</translation>
    </message>
    <message>
        <source>The database file &quot;%1&quot; does not exist; pellomar-db init makes a new one</source>
        <translation>数据库文件“%1”不存在。可以用 pellomar-db init 新建一个。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a folder, not a database file</source>
        <translation>“%1”是一个文件夹，不是数据库文件。请选择数据库文件。</translation>
    </message>
    <message>
        <source>The database file &quot;%1&quot; cannot be opened (%2)</source>
        <translation>无法打开数据库文件“%1”（%2）。请检查文件是否存在、能否读写。</translation>
    </message>
    <message>
        <source>The database file &quot;%1&quot; is locked by another program; close that program and start Pellomar again</source>
        <translation>数据库文件“%1”正被另一个程序锁定。请关闭那个程序，然后重新启动 Pellomar。</translation>
    </message>
    <message>
        <source>The database file &quot;%1&quot; is locked by another program; nothing was changed, try again in a moment</source>
        <translation>数据库文件“%1”正被另一个程序锁定，什么也没有改动。请稍等片刻再试。</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; holding the database file &quot;%2&quot; does not allow writing, so the journal that a save keeps beside the file cannot be written; the change was not saved. Make the folder writable and save again, or move the file to a writable folder and start Pellomar with it there</source>
        <translation>数据库文件“%2”所在的文件夹“%1”不允许写入，保存时需要在文件旁边写的日志文件写不进去，所以这次修改没有保存。请让这个文件夹可以写入后再保存；或者把数据库文件移到可以写入的文件夹，再用那里的文件启动 Pellomar。</translation>
    </message>
    <message>
        <source>The database file &quot;%1&quot; was left half-changed by a program that stopped while saving (the journal &quot;%1-journal&quot; beside it undoes that), so it cannot be read without writing to it. Start Pellomar with the file once, which undoes the unfinished change, then try again</source>
        <translation>数据库文件“%1”在保存途中被中断，还处于改了一半的状态（旁边的日志文件“%1-journal”可以撤销这次未完成的修改），因此不写入就无法读取。请先用这个文件启动一次 Pellomar，它会撤销未完成的修改，然后再试。</translation>
    </message>
    <message>
        <source>The database file &quot;%1&quot; was deleted, moved or replaced by another program after Pellomar opened it; the change was not saved, and nothing was written to a file now at that place. Your typed values are still shown: note them, then start Pellomar again to open the file that is there now</source>
        <translation>Pellomar 打开数据库文件“%1”之后，这个文件被另一个程序删除、移走或替换了。这次修改没有保存，现在那个位置上的文件也没有被写入。您输入的内容仍然显示在窗口里：请先把它们记下来，再重新启动 Pellomar，打开现在那里的文件。</translation>
    </message>
    <message>
        <source>The database file &quot;%1&quot; is read-only; the change was not saved</source>
        <translation>数据库文件“%1”是只读的，这次修改没有保存。请让这个文件可以写入后再保存。</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is not a database or is damaged</source>
        <translation>文件“%1”不是数据库文件，或者已经损坏。</translation>
    </message>
    <message>
        <source>The database file &quot;%1&quot; is damaged</source>
        <translation>数据库文件“%1”已经损坏。</translation>
    </message>
    <message>
        <source>The disk holding &quot;%1&quot; is full; the change was not saved</source>
        <translation>“%1”所在的磁盘已满，这次修改没有保存。请腾出一些空间后再保存。</translation>
    </message>
    <message>
        <source>The database file &quot;%1&quot; cannot be read or written (%2)</source>
        <translation>数据库文件“%1”无法读取或写入（%2）。</translation>
    </message>
    <message>
        <source>The database refused the change: %1</source>
        <translation>数据库拒绝了这次修改：%1</translation>
    </message>
    <message>
        <source>the copy could not be written (%1)</source>
        <translation>副本写不进去（%1）</translation>
    </message>
</context>
<context>
    <name>DatabaseReport</name>
    <message>
        <source>&quot;%1&quot; already exists; nothing was written. Choose another name or move that file away</source>
        <translation>“%1”已经存在，什么也没有写。请换一个文件名，或先把那个文件移走</translation>
    </message>
    <message>
        <source>&quot;%1&quot; holds no scores table; nothing was written</source>
        <translation>“%1”里没有成绩表，什么也没有写</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be written (%2); nothing was written</source>
        <translation>无法写入“%1”（%2），什么也没有写</translation>
    </message>
    <message>
        <source>it appeared meanwhile</source>
        <translation>它在这期间出现了</translation>
    </message>
    <message>
        <source>, </source>
        <translation>、</translation>
    </message>
    <message>
        <source>Pellomar: %1</source>
        <translation>Pellomar：%1</translation>
    </message>
    <message>
        <source>Pellomar: %1 of %2</source>
        <translation>Pellomar：%2的%1</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Don&apos;t Save</source>
        <translation>不保存</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>EditMenu</name>
    <message>
        <source>&amp;Undo</source>
        <translation>撤消(&amp;U)</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>剪切(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>复制(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>粘贴(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>删除(&amp;D)</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>全选(&amp;A)</translation>
    </message>
</context>
<context>
    <name>ErrorReport</name>
    <message>
        <source>Unknown error</source>
        <translation>发生了未知错误。请关闭 Pellomar 后重新启动；如果问题还在，请联系 pm@example.org。</translation>
    </message>
</context>
<context>
    <name>ExamLines</name>
    <message>
        <source>Other</source>
        <translation>其他</translation>
    </message>
</context>
<context>
    <name>Field</name>
    <message>
        <source>&apos;%1&apos; is not a valid integer value for field &apos;%2&apos;</source>
        <translation>“%1”不是整数，不能填在“%2”里。请只输入数字。</translation>
    </message>
    <message>
        <source>%1 is not a valid value for field &apos;%2&apos;. The allowed range is %3 to %4</source>
        <translation>%1 超出了“%2”允许的范围：只能在 %3 到 %4 之间。</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid floating point value for field &apos;%2&apos;</source>
        <translation>“%1”不是数字，不能填在“%2”里。请输入像 1200 或 1200.50 这样的数字。</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid date</source>
        <translation>“%1”不是有效的日期。日期可以这样写：2015年3月8日、2015-3-8、2015/3/8、2015.3.8 或 20150308。</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid time</source>
        <translation>“%1”不是有效的时间。请按 8:30 或 8:30:00 的样子输入。</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid date and time</source>
        <translation>“%1”不是有效的日期和时间。请按 2015-3-8 8:30 的样子输入。</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid boolean value for field &apos;%2&apos;</source>
        <translation>“%1”不是“%2”可以接受的值。请输入 True 或 False。</translation>
    </message>
    <message>
        <source>Field &apos;%1&apos; cannot be modified</source>
        <translation>“%1”不能修改。</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a whole number for field &apos;%2&apos;. Type a number such as %3</source>
        <translation>“%1”不是整数，不能填在“%2”里。请输入像 %3 这样的数字。</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a number for field &apos;%2&apos;. Type a number such as %3</source>
        <translation>“%1”不是数字，不能填在“%2”里。请输入像 %3 这样的数字。</translation>
    </message>
</context>
<context>
    <name>FileName</name>
    <message>
        <source>The name &quot;%1&quot; holds bytes that are not UTF-8 text (shown as �); it cannot be used here, and nothing was done. Give the file or folder a name in UTF-8 text and try again</source>
        <translation>名称“%1”含有不是 UTF-8 文字的字节（显示为�），这里不能使用这个名称，什么也没有做。请把文件或文件夹改成 UTF-8 文字的名称，再试一次。</translation>
    </message>
</context>
<context>
    <name>FirstStart</name>
    <message>
        <source>Cannot create the folder &quot;%1&quot; for the database; check that the home folder can be written</source>
        <translation>无法为数据库建立文件夹“%1”。请检查主文件夹是否可以写入。</translation>
    </message>
    <message>
        <source>The database file &quot;%1&quot; is missing. Restore its newest sound backup (&quot;%2&quot;)? It was made on %3 at %4 and holds: %5.</source>
        <translation>数据文件“%1”不见了。要恢复它最新一份完好的备份（“%2”）吗？这份备份做于%3 %4，内有：%5。</translation>
    </message>
</context>
<context>
    <name>LastChanceReport</name>
    <message>
        <source>Exception %1 in module %2 at %3.
%4%5</source>
        <translation>程序遇到了无法处理的错误（%1，模块 %2，地址 %3）。
%4%5</translation>
    </message>
    <message>
        <source>Application Error</source>
        <translation>程序错误</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>There are unsaved changes. Save them before closing?</source>
        <translation>有尚未保存的修改。关闭前保存吗？</translation>
    </message>
    <message>
        <source>Menu bar</source>
        <translation>菜单栏</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>文件(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Recent files</source>
        <translation>最近的文件(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;%1 %2 (%3)</source>
        <translation>&amp;%1 %2（%3）</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>（无）</translation>
    </message>
    <message>
        <source>New child&apos;s file</source>
        <translation>新建孩子档案</translation>
    </message>
    <message>
        <source>Open a child&apos;s file</source>
        <translation>打开孩子档案</translation>
    </message>
    <message>
        <source>New child&apos;s file...</source>
        <translation>新建孩子档案…</translation>
    </message>
    <message>
        <source>Open...</source>
        <translation>打开…</translation>
    </message>
    <message>
        <source>Restore backup...</source>
        <translation>恢复备份…</translation>
    </message>
</context>
<context>
    <name>MessageBoxDialogs</name>
    <message>
        <source>Current term</source>
        <translation>当前学期</translation>
    </message>
    <message>
        <source>All terms</source>
        <translation>全部学期</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>恢复</translation>
    </message>
    <message>
        <source>Do not restore</source>
        <translation>不恢复</translation>
    </message>
    <message>
        <source>Pellomar databases (*.db);;All files (*)</source>
        <translation>Pellomar 数据库 (*.db);;所有文件 (*)</translation>
    </message>
    <message>
        <source>Delete the scores too</source>
        <translation>连成绩一起删除</translation>
    </message>
    <message>
        <source>Keep the scores</source>
        <translation>保留成绩</translation>
    </message>
    <message>
        <source>The print preview cannot be shown. %1</source>
        <translation>无法显示打印预览。%1</translation>
    </message>
</context>
<context>
    <name>NameCompletionList</name>
    <message>
        <source>Names in the list</source>
        <translation>名单中的名字</translation>
    </message>
</context>
<context>
    <name>NameFinder</name>
    <message>
        <source>%1 Names like it: %2.</source>
        <comment>a notice, then close names</comment>
        <translation>%1相近的名字：%2。</translation>
    </message>
    <message>
        <source>, </source>
        <comment>between two names</comment>
        <translation>、</translation>
    </message>
</context>
<context>
    <name>NewDatabase</name>
    <message>
        <source>&quot;%1&quot; already exists; it was left unchanged</source>
        <translation>“%1”已经存在；它没有被改动</translation>
    </message>
    <message>
        <source>the disk holding it is full</source>
        <translation>它所在的磁盘已满</translation>
    </message>
    <message>
        <source>Cannot create &quot;%1&quot;: %2</source>
        <translation>无法建立“%1”：%2</translation>
    </message>
    <message>
        <source>the folder &quot;%1&quot; does not exist</source>
        <translation>文件夹“%1”不存在</translation>
    </message>
    <message>
        <source>no file can be made in the folder &quot;%1&quot; (%2)</source>
        <translation>无法在文件夹“%1”里建立文件（%2）</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>它是一个文件夹</translation>
    </message>
</context>
<context>
    <name>PagePrinting</name>
    <message>
        <source>Print the term shown, or every term?</source>
        <translation>打印当前这个学期，还是全部学期？</translation>
    </message>
    <message>
        <source>it was not opened</source>
        <translation>程序没能打开它</translation>
    </message>
    <message>
        <source>Nothing can be printed, because the database file &quot;%1&quot; is not open: %2. Open a Pellomar database with Open... (Ctrl+O)</source>
        <translation>数据库文件“%1”没有打开，所以无法打印：%2。请用“打开…”（Ctrl+O）打开一个 Pellomar 数据库</translation>
    </message>
</context>
<context>
    <name>PageWriter</name>
    <message>
        <source>Printed on %1</source>
        <translation>打印日期：%1</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>第 %1 页 / 共 %2 页</translation>
    </message>
</context>
<context>
    <name>PellomarDb</name>
    <message>
        <source>backup needs the FILE to copy and the DEST to create</source>
        <translation>backup 需要两个参数：要复制的 FILE 和要新建的 DEST。</translation>
    </message>
    <message>
        <source>Copied &quot;%1&quot; to the new file &quot;%2&quot;</source>
        <translation>已把“%1”复制到新文件“%2”。</translation>
    </message>
    <message>
        <source>SQLite&apos;s integrity check found no damage.</source>
        <translation>SQLite 的完整性检查没有发现损坏。</translation>
    </message>
    <message>
        <source>SQLite&apos;s integrity check found damage:</source>
        <translation>SQLite 的完整性检查发现了损坏：</translation>
    </message>
    <message>
        <source>  and %1 more</source>
        <translation>  另外还有 %1 处</translation>
    </message>
    <message>
        <source>It holds the tables student, teacher and mystudents of a Pellomar database.</source>
        <translation>文件里有 Pellomar 数据库的三张表：学习记录、老师和同学。</translation>
    </message>
    <message>
        <source>check takes exactly one FILE</source>
        <translation>check 只需要一个参数 FILE。</translation>
    </message>
    <message>
        <source>Checking &quot;%1&quot;:</source>
        <translation>正在检查“%1”：</translation>
    </message>
    <message>
        <source>The file is sound and a Pellomar database.</source>
        <translation>这个文件完好，是一个 Pellomar 数据库。</translation>
    </message>
    <message>
        <source>export needs the database FILE and the FOLDER to write to</source>
        <translation>export 需要两个参数：数据库 FILE 和要写入的文件夹 FOLDER。</translation>
    </message>
    <message>
        <source>Exported &quot;%1&quot;:</source>
        <translation>已导出“%1”：</translation>
    </message>
    <message>
        <source>  %1 (%2 rows)</source>
        <translation>  %1（%2 行）</translation>
    </message>
    <message>
        <source>  %1: not in the Access file; left empty</source>
        <translation>  %1：Access 文件里没有这张表，保持为空</translation>
    </message>
    <message>
        <source>  %1: %2 %3 copied</source>
        <translation>  %1：已复制 %2 %3</translation>
    </message>
    <message>
        <source>row</source>
        <translation>行</translation>
    </message>
    <message>
        <source>rows</source>
        <translation>行</translation>
    </message>
    <message>
        <source>; columns skipped: </source>
        <translation>；跳过的列：</translation>
    </message>
    <message>
        <source>; not in the Access table, left empty: </source>
        <translation>；Access 表里没有、保持为空的列：</translation>
    </message>
    <message>
        <source>; %1 texts hold bytes that are no character of the code page (shown as �; try another --codepage)</source>
        <translation>；有 %1 段文字含有不属于这个代码页的字节（显示为 �；请换一个 --codepage 试试）</translation>
    </message>
    <message>
        <source>--codepage needs a code page NAME</source>
        <translation>--codepage 后面需要写代码页的名称 NAME。</translation>
    </message>
    <message>
        <source>unknown option &quot;%1&quot;</source>
        <translation>没有“%1”这个选项。</translation>
    </message>
    <message>
        <source>FILE must not be empty</source>
        <translation>FILE 不能为空。</translation>
    </message>
    <message>
        <source>import needs the ACCESS_FILE to read and the NEW_FILE to create</source>
        <translation>import 需要两个参数：要读取的 ACCESS_FILE 和要新建的 NEW_FILE。</translation>
    </message>
    <message>
        <source>Created &quot;%1&quot; from the Access file &quot;%2&quot;:</source>
        <translation>已从 Access 文件“%2”建立“%1”：</translation>
    </message>
    <message>
        <source>  not copied: the tables %1</source>
        <translation>  没有复制这些表：%1</translation>
    </message>
    <message>
        <source>no command given</source>
        <translation>没有给出命令。</translation>
    </message>
    <message>
        <source>init takes at most one FILE</source>
        <translation>init 最多只需要一个参数 FILE。</translation>
    </message>
    <message>
        <source>Cannot create &quot;%1&quot;: the folder &quot;%2&quot; cannot be made</source>
        <translation>无法建立“%1”：无法建立文件夹“%2”。请检查是否有权限在那里建文件夹。</translation>
    </message>
    <message>
        <source>demo needs the FILE to create</source>
        <translation>demo 需要一个参数：要新建的 FILE。</translation>
    </message>
    <message>
        <source>demo takes exactly one FILE</source>
        <translation>demo 只需要一个参数 FILE。</translation>
    </message>
    <message>
        <source>unknown command &quot;%1&quot;</source>
        <translation>没有“%1”这个命令。</translation>
    </message>
    <message>
        <source>Created %1 database &quot;%2&quot;</source>
        <translation>已新建%1数据库“%2”。</translation>
    </message>
    <message>
        <source>a demo</source>
        <translation>带示例记录的</translation>
    </message>
    <message>
        <source>an empty</source>
        <translation>空的</translation>
    </message>
    <message>
        <source>pellomar-db: %1
Try &quot;pellomar-db --help&quot;.</source>
        <translation>pellomar-db：%1
用法请看“pellomar-db --help”。</translation>
    </message>
    <message>
        <source>The database file &quot;%1&quot; is locked by another program; try again once that program has finished with it</source>
        <translation>数据库文件“%1”正被另一个程序锁定。请等那个程序用完后再试。</translation>
    </message>
    <message>
        <source>--what needs one of study, teachers, classmates, scores, all</source>
        <translation>--what 后面要写 study、teachers、classmates、scores 或 all 之一</translation>
    </message>
    <message>
        <source>--what takes study, teachers, classmates, scores or all, not &quot;%1&quot;</source>
        <translation>--what 只能是 study、teachers、classmates、scores 或 all，不能是“%1”</translation>
    </message>
    <message>
        <source>report needs the database FILE and the PDF file to write</source>
        <translation>report 需要数据库文件 FILE 和要写的 PDF 文件</translation>
    </message>
    <message>
        <source>Wrote &quot;%1&quot; from &quot;%2&quot;</source>
        <translation>已从“%2”写出“%1”</translation>
    </message>
    <message>
        <source>%1.</source>
        <translation>%1。</translation>
    </message>
    <message>
        <source>The file is damaged. %1.</source>
        <translation>这个文件已经损坏。%1。</translation>
    </message>
    <message>
        <source>Usage: pellomar-db init [FILE]
       pellomar-db demo FILE
       pellomar-db backup FILE DEST
       pellomar-db check FILE
       pellomar-db export FILE FOLDER
       pellomar-db import [--codepage NAME] ACCESS_FILE NEW_FILE
       pellomar-db report [--what study|teachers|classmates|scores|all] FILE OUT.pdf
       pellomar-db restore BACKUP FILE

  init    creates a new database with the empty tables student, teacher,
          mystudents and score; without FILE it is created at %1
  demo    creates a new database holding the tables and sample records
  backup  copies the database FILE to the new file DEST, also while Pellomar
          has it open
  check   says whether FILE is sound and a Pellomar database (exit code 0),
          or what is wrong with it (1); it only reads the file
  export  writes student.csv, teacher.csv, mystudents.csv and score.csv from
          FILE into FOLDER (CSV, UTF-8); FILE is only read, no file in FOLDER
          is replaced
  import  copies the rows of the tables student, teacher and mystudents of an
          Access file (.mdb) into a new database; Access 97 text is read as GBK
          unless --codepage NAME names another code page
  report  prints the study record (every term), the teachers list, the class
          list and the scores of FILE (all unless --what names one) into the new
          PDF file OUT.pdf; FILE is only read, an existing OUT.pdf is not replaced
  restore copies the backup BACKUP to the new file FILE when both pass the
          check; an existing FILE is not replaced

An existing file is never changed or replaced.</source>
        <translation>用法：pellomar-db init [FILE]
      pellomar-db demo FILE
      pellomar-db backup FILE DEST
      pellomar-db check FILE
      pellomar-db export FILE FOLDER
      pellomar-db import [--codepage NAME] ACCESS_FILE NEW_FILE
      pellomar-db report [--what study|teachers|classmates|scores|all] FILE OUT.pdf
      pellomar-db restore BACKUP FILE

  init    新建一个空数据库，带有学习记录、老师、同学和成绩四张空表；
          不给 FILE 时建在 %1
  demo    新建一个数据库，带有这些表和示例记录
  backup  把数据库 FILE 复制成新文件 DEST；Pellomar 正在使用它时也可以
  check   检查 FILE 是否完好、是否是 Pellomar 数据库（是则退出码为 0），
          否则说明哪里有问题（退出码为 1）；只读取，不改动文件
  export  把 FILE 里的记录写成 FOLDER 里的 student.csv、teacher.csv、
          mystudents.csv 和 score.csv（CSV，UTF-8）；只读取 FILE，
          不替换 FOLDER 里已有的文件
  import  把 Access 文件（.mdb）里学习记录、老师和同学三张表的记录复制到
          一个新数据库；Access 97 的文字按 GBK 读取，
          除非用 --codepage NAME 指定别的代码页
  report  把 FILE 的学习记录（全部学期）、老师名单、同学名单和成绩打印到新的
          PDF 文件 OUT.pdf（用 --what 只选一种）；只读取 FILE，不替换已有的 OUT.pdf
  restore 在备份 BACKUP 和复制出的文件都通过检查时，把 BACKUP 复制成新文件 FILE；
          不替换已有的 FILE

已有的文件绝不会被改动或替换。</translation>
    </message>
    <message>
        <source>restore needs the BACKUP to copy and the FILE to create</source>
        <translation>restore 需要两个参数：要复制的 BACKUP 和要建立的 FILE</translation>
    </message>
    <message>
        <source>Restored the backup &quot;%1&quot; as the new file &quot;%2&quot;</source>
        <translation>已把备份“%1”恢复为新文件“%2”</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; fails SQLite&apos;s integrity check (%2), so no copy was made; &quot;pellomar-db check&quot; tells more</source>
        <translation>文件“%1”没有通过 SQLite 的完整性检查（%2），所以没有复制；用“pellomar-db check”可以看到详情</translation>
    </message>
    <message>
        <source>%1. No copy was made</source>
        <translation>%1。没有复制</translation>
    </message>
    <message>
        <source>No backup of it is in &quot;%1&quot;.</source>
        <translation>“%1”里没有它的备份。</translation>
    </message>
    <message>
        <source>Its backups in &quot;%1&quot;, newest first:</source>
        <translation>它在“%1”里的备份，最新的在前：</translation>
    </message>
    <message>
        <source>dated in the future, made while the clock was wrong; never offered as the newest</source>
        <translation>日期在将来，是在电脑时钟不对时做的；不会当作最新的备份提供</translation>
    </message>
    <message>
        <source>fails the check; never offered</source>
        <translation>没有通过检查；不会提供</translation>
    </message>
    <message>
        <source>  %1 %2  %3  (%4)</source>
        <translation>  %1 %2  %3 （%4）</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a named pipe, a device or a socket, not a file; nothing was done</source>
        <translation>“%1”是命名管道、设备或套接字，不是文件；什么也没有做</translation>
    </message>
    <message>
        <source>Its newest sound backup can take its place: pellomar-db restore &quot;%1&quot; &quot;%2&quot;</source>
        <translation>可以用它最新的完好备份把它找回来：pellomar-db restore &quot;%1&quot; &quot;%2&quot;</translation>
    </message>
</context>
<context>
    <name>ProgramModule</name>
    <message>
        <source>The file %1 could not be loaded (%2). Install Pellomar again.</source>
        <translation>无法载入文件 %1（%2）。请重新安装 Pellomar。</translation>
    </message>
    <message>
        <source>The file %1 is missing from %2. Install Pellomar again to put it back.</source>
        <translation>文件夹 %2 中缺少文件 %1。请重新安装 Pellomar 以补回该文件。</translation>
    </message>
    <message>
        <source>The file %1 belongs to another version of Pellomar. Install Pellomar again.</source>
        <translation>文件 %1 属于另一版本的 Pellomar。请重新安装 Pellomar。</translation>
    </message>
</context>
<context>
    <name>ReadmeText</name>
    <message>
        <source>Cannot open file %1</source>
        <translation>无法打开文件 %1。</translation>
    </message>
    <message>
        <source>Cannot read file %1</source>
        <translation>无法读取文件 %1。</translation>
    </message>
    <message>
        <source>Text exceeds memo capacity</source>
        <translation>文字太长，文本框容纳不下</translation>
    </message>
</context>
<context>
    <name>RecordCommand</name>
    <message>
        <source>Confirm</source>
        <translation>确认</translation>
    </message>
    <message>
        <source>Delete record?</source>
        <translation>删除这条记录吗？</translation>
    </message>
    <message>
        <source>Delete record? (%1)</source>
        <translation>删除这条记录吗？（%1）</translation>
    </message>
</context>
<context>
    <name>RecordSet</name>
    <message>
        <source>Field &apos;%1&apos; not found</source>
        <translation>找不到字段“%1”。数据库可能不是 Pellomar 的，或者被别的程序改过。</translation>
    </message>
    <message>
        <source>Cannot perform this operation on a closed dataset</source>
        <translation>数据没有打开，不能进行这个操作。请检查数据库文件，然后重新启动 Pellomar</translation>
    </message>
    <message>
        <source>Dataset not in edit or insert mode</source>
        <translation>当前不在编辑或新增状态，不能修改。请先点“编辑”或“新增”按钮</translation>
    </message>
    <message>
        <source>Parameter &apos;%1&apos; not found</source>
        <translation>找不到查找条件“%1”</translation>
    </message>
    <message>
        <source>The record was changed elsewhere (by another program, or through a name search) after it was read; it was not overwritten. The stored values are now shown, with your changes kept: press 确定 again to save your changes over them, or Escape to drop your changes</source>
        <translation>这条记录在读出以后被别处（另一个程序，或按姓名查找）修改过，所以没有被覆盖。现在显示的是已保存的内容，您的修改仍然保留着：再按一次“确定”，用您的修改覆盖它；或者按 Esc 放弃您的修改。</translation>
    </message>
    <message>
        <source>The record was deleted elsewhere (by another program, or through a name search) after it was read; your changes were not saved. Press Escape to drop them</source>
        <translation>这条记录在读出以后被别处（另一个程序，或按姓名查找）删除了，您的修改没有保存。请按 Esc 放弃这些修改。</translation>
    </message>
    <message>
        <source>The record was changed or deleted elsewhere (by another program, or through a name search) after it was read, so it was not deleted</source>
        <translation>这条记录在读出以后被别处（另一个程序，或按姓名查找）修改或删除了，所以没有删除它。</translation>
    </message>
    <message>
        <source>Type mismatch for field &apos;%1&apos;, expecting: %2 actual: %3</source>
        <translation>字段“%1”的类型不符：应为 %2，实际为 %3。数据库可能不是 Pellomar 的，或者被别的程序改过。</translation>
    </message>
    <message>
        <source>Cannot modify a read-only dataset</source>
        <translation>这里的数据只能查看，不能修改。</translation>
    </message>
    <message>
        <source>Cannot perform this operation on an empty dataset</source>
        <translation>这里还没有记录，不能进行这个操作。</translation>
    </message>
    <message>
        <source>Only the first %1 rows could be read, so only they are shown: %2. Check the file with pellomar-db check</source>
        <translation>只读出了前 %1 条记录，所以只显示这些：%2。请用 pellomar-db check 检查这个文件</translation>
    </message>
    <message>
        <source>Only the first %1 rows fit into memory, so only they are shown. Close other programs and open the file again</source>
        <translation>内存只容得下前 %1 条记录，所以只显示这些。请关掉别的程序，再重新打开这个文件</translation>
    </message>
</context>
<context>
    <name>ReportWriter</name>
    <message>
        <source>Study record</source>
        <translation>学习记录</translation>
    </message>
    <message>
        <source>Teachers</source>
        <translation>老师名单</translation>
    </message>
    <message>
        <source>Classmates</source>
        <translation>同学名单</translation>
    </message>
    <message>
        <source>Scores</source>
        <translation>成绩</translation>
    </message>
</context>
<context>
    <name>RowWriter</name>
    <message>
        <source>Table &quot;%1&quot; of the database file &quot;%2&quot; holds more than one row that matches this record (the same key, or no key and the same values), and they cannot be told apart here; nothing was changed. Leave the name search (退出查询) and make the change in the rows of the whole table, which are told apart</source>
        <translation>数据库文件“%2”的表“%1”里有不止一行与这条记录相符（键相同，或者没有键而各项都相同），这里无法区分它们，所以什么也没有改。请按“退出查询”离开姓名查询，在整张表的记录里修改，那里能区分各行。</translation>
    </message>
</context>
<context>
    <name>RunProgram</name>
    <message>
        <source>%1. %2</source>
        <translation>%1。%2</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; does not exist; check its name and folder</source>
        <translation>文件“%1”不存在；请检查文件名和所在的文件夹</translation>
    </message>
</context>
<context>
    <name>ScoreCard</name>
    <message>
        <source>Subject</source>
        <translation>科目</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>其他</translation>
    </message>
    <message>
        <source>Average</source>
        <translation>平均</translation>
    </message>
    <message>
        <source>(no subject)</source>
        <translation>（未填科目）</translation>
    </message>
    <message>
        <source>Total (总分)</source>
        <translation>总分</translation>
    </message>
    <message>
        <source>Report card, %1</source>
        <translation>成绩单：%1学期</translation>
    </message>
    <message>
        <source>Report card of %1, %2</source>
        <translation>%1的成绩单：%2学期</translation>
    </message>
    <message>
        <source>%1: each subject, % of full marks</source>
        <translation>%1学期各科成绩（占满分的百分比）</translation>
    </message>
</context>
<context>
    <name>ScoreChart</name>
    <message>
        <source>Date</source>
        <translation>日期</translation>
    </message>
    <message>
        <source>Exam</source>
        <translation>考试</translation>
    </message>
    <message>
        <source>Percent</source>
        <translation>百分比</translation>
    </message>
    <message>
        <source>Score trend chart</source>
        <translation>成绩趋势图</translation>
    </message>
    <message>
        <source>%1 score trend chart</source>
        <translation>%1成绩趋势图</translation>
    </message>
    <message numerus="yes">
        <source>%n point(s), listed in the table beside the chart</source>
        <translation>
            <numerusform>共 %n 个点，列在图旁的表格里</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: points</source>
        <translation>%1：各点</translation>
    </message>
    <message>
        <source>% of full marks</source>
        <translation>占满分的百分比</translation>
    </message>
    <message>
        <source>%1 %2 (term)</source>
        <translation>%1 %2（按学期）</translation>
    </message>
    <message>
        <source>Exam totals (总分) trend chart</source>
        <translation>总分趋势图</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>总分</translation>
    </message>
    <message>
        <source>%1 ranking (名次) trend chart</source>
        <translation>%1名次趋势图</translation>
    </message>
    <message>
        <source>Ranking</source>
        <translation>名次</translation>
    </message>
    <message>
        <source>Place in the class</source>
        <translation>名次</translation>
    </message>
    <message>
        <source>The chart cannot be drawn. %1</source>
        <translation>无法绘制图表。%1</translation>
    </message>
</context>
<context>
    <name>ScoreFields</name>
    <message>
        <source>Subject</source>
        <translation>科目</translation>
    </message>
    <message>
        <source>Exam</source>
        <translation>考试</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>分数</translation>
    </message>
    <message>
        <source>Full marks</source>
        <translation>满分</translation>
    </message>
    <message>
        <source>Ranking</source>
        <translation>名次</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>日期</translation>
    </message>
    <message>
        <source>Remarks</source>
        <translation>备注</translation>
    </message>
    <message>
        <source>95 or 88.5</source>
        <translation>95 或 88.5</translation>
    </message>
    <message>
        <source>1 or 12</source>
        <translation>1 或 12</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>年份</translation>
    </message>
    <message>
        <source>2025</source>
        <translation>2025</translation>
    </message>
    <message>
        <source>Term</source>
        <translation>学期</translation>
    </message>
</context>
<context>
    <name>ScoreRules</name>
    <message>
        <source>%1 must be more than 0, not %2. Type the most points the exam gives, such as 100</source>
        <translation>%1必须大于 0，不能是 %2。请输入这次考试的满分，例如 100</translation>
    </message>
    <message>
        <source>%1 cannot be below 0, not %2. Type the points the exam gave</source>
        <translation>%1不能小于 0，不能是 %2。请输入考试得到的分数</translation>
    </message>
    <message>
        <source>%1 cannot be more than the full marks (%2), not %3. Correct the score or the full marks</source>
        <translation>%1不能超过满分（%2），不能是 %3。请改正分数或满分</translation>
    </message>
    <message>
        <source>%1 must be 1 or more, not %2. Type the place in the class, 1 for the first</source>
        <translation>%1必须是 1 或更大，不能是 %2。请输入在班里的名次，第一名为 1</translation>
    </message>
    <message>
        <source>A score needs its year and term; %1 is empty. Type it, or choose the term at the top of the page before adding scores</source>
        <translation>每条成绩都要有年份和学期，“%1”还是空的。请填上，或者先在页面最上面选好学期再添加成绩。</translation>
    </message>
</context>
<context>
    <name>ScoreUpgrade</name>
    <message>
        <source>The table score cannot be added to &quot;%1&quot; (%2); the file is unchanged. Check that the file and its folder can be written</source>
        <translation>无法给“%1”加上成绩表（%2）；文件没有改动。请检查这个文件和它所在的文件夹是否可以写入。</translation>
    </message>
</context>
<context>
    <name>ScoresPage</name>
    <message>
        <source>All terms</source>
        <translation>全部</translation>
    </message>
    <message>
        <source>(no term)</source>
        <translation>（未填学期）</translation>
    </message>
    <message>
        <source>This file holds no scores table.</source>
        <translation>这个文件里没有成绩表。</translation>
    </message>
    <message>
        <source>No scores yet: the averages per kind of exam show here.</source>
        <translation>还没有成绩：各类考试的平均分会显示在这里。</translation>
    </message>
    <message numerus="yes">
        <source>%1 %2 (%n score(s))</source>
        <translation>
            <numerusform>%1 %2（%n 次）</numerusform>
        </translation>
    </message>
    <message>
        <source>Other</source>
        <translation>其他</translation>
    </message>
    <message>
        <source>Average of the term, as a share of full marks: %1</source>
        <translation>本学期平均（占满分的百分比）：%1</translation>
    </message>
    <message>
        <source>Average of every term, as a share of full marks: %1</source>
        <translation>全部学期平均（占满分的百分比）：%1</translation>
    </message>
    <message>
        <source>Averages per kind of exam</source>
        <translation>各类考试的平均分</translation>
    </message>
    <message>
        <source>%1 %2 of %3 (%4)</source>
        <translation>%1 %2/%3（%4）</translation>
    </message>
    <message>
        <source>Each subject: %1</source>
        <translation>各科平均：%1</translation>
    </message>
    <message>
        <source>Exam totals (总分): %1</source>
        <translation>每次考试的总分：%1</translation>
    </message>
    <message>
        <source>One subject</source>
        <translation>单科</translation>
    </message>
    <message>
        <source>Totals</source>
        <translation>总分</translation>
    </message>
    <message>
        <source>Ranking</source>
        <translation>名次</translation>
    </message>
    <message>
        <source> | </source>
        <translation>&#x3000;｜&#x3000;</translation>
    </message>
</context>
<context>
    <name>SearchPage</name>
    <message>
        <source>No teacher named “%1” is in the list.</source>
        <translation>没有找到名叫“%1”的老师。</translation>
    </message>
    <message>
        <source>No classmate named “%1” is in the list.</source>
        <translation>没有找到名叫“%1”的同学。</translation>
    </message>
    <message numerus="yes">
        <source>%n teacher(s) found for “%1”.</source>
        <translation>
            <numerusform>“%1”找到%n位老师。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n classmate(s) found for “%1”.</source>
        <translation>
            <numerusform>“%1”找到%n位同学。</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Snapshot</name>
    <message>
        <source>The table&apos;s rows take more than 2 GB of memory, more than Pellomar can hold</source>
        <translation>这张表的记录要占用 2 GB 以上的内存，超出了 Pellomar 能容纳的范围</translation>
    </message>
</context>
<context>
    <name>SqliteDatabase</name>
    <message>
        <source>it is a named pipe, a device or a socket, not a file</source>
        <translation>它是命名管道、设备或套接字，不是文件</translation>
    </message>
</context>
<context>
    <name>StudyPage</name>
    <message numerus="yes">
        <source>This term still has %n score(s). Delete them with the term, or keep them? Kept scores stay under every term (全部) on the scores page.</source>
        <translation>
            <numerusform>这个学期还有 %n 条成绩。要把它们和这个学期一起删除，还是保留？保留的成绩在“成绩”页选“全部”时仍能看到。</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TimedChild</name>
    <message>
        <source>No pipe can be made (%1)</source>
        <translation>无法建立管道（%1）</translation>
    </message>
    <message>
        <source>No process can be started (%1)</source>
        <translation>无法启动进程（%1）</translation>
    </message>
</context>
<context>
    <name>WhoseFile</name>
    <message>
        <source>%1 (%2)</source>
        <translation>%1（%2）</translation>
    </message>
    <message>
        <source>The records of %1, in the file %2</source>
        <translation>%1 的档案，文件 %2</translation>
    </message>
</context>
</TS>
