<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>vireon-cli</name>
    <message>
        <source>usage: vireon-cli lrc [--codepage NAME] FILE [--at SECONDS]...
</source>
        <translation>用法：vireon-cli lrc [--codepage 代码页] 文件 [--at 秒数]...
</translation>
    </message>
    <message>
        <source>%1 needs a value</source>
        <translation>%1 需要一个值</translation>
    </message>
    <message>
        <source>not a time in seconds: %1</source>
        <translation>不是以秒计的时间：%1</translation>
    </message>
    <message>
        <source>unexpected argument %1</source>
        <translation>多余的参数 %1</translation>
    </message>
    <message>
        <source>lrc needs a FILE</source>
        <translation>lrc 需要一个文件</translation>
    </message>
    <message>
        <source>unknown code page %1</source>
        <translation>未知的代码页 %1</translation>
    </message>
    <message>
        <source>%1: not a readable file of at most %2 bytes</source>
        <translation>%1：不是可读取的、至多 %2 字节的文件</translation>
    </message>
    <message>
        <source>%1: not a folder that can be read</source>
        <translation>%1：不是可以读取的文件夹</translation>
    </message>
    <message>
        <source>usage: vireon-cli info [--json] [--codepage NAME] FILE...
       vireon-cli scan [--json] [--codepage NAME] FOLDER
       vireon-cli lrc [--codepage NAME] FILE [--at SECONDS]...
</source>
        <translation>用法：vireon-cli info [--json] [--codepage 代码页] 文件...
      vireon-cli scan [--json] [--codepage 代码页] 文件夹
      vireon-cli lrc [--codepage 代码页] 文件 [--at 秒数]...
</translation>
    </message>
    <message>
        <source>Code page of ID3 texts without an encoding (the locale&apos;s: %1).</source>
        <translation>未标明编码的 ID3 文本的代码页（默认为区域设置的：%1）。</translation>
    </message>
    <message>
        <source>Shows what Vireon reads from media files.</source>
        <translation>显示 Vireon 从媒体文件读到的内容。</translation>
    </message>
    <message>
        <source>Read the tags of each FILE.</source>
        <translation>读取每个文件（FILE）的标签。</translation>
    </message>
    <message>
        <source>List the rows adding FOLDER would add: path, title, artist.</source>
        <translation>列出添加文件夹（FOLDER）时会加入的行：路径、歌名、歌手。</translation>
    </message>
    <message>
        <source>Media files.</source>
        <translation>媒体文件。</translation>
    </message>
    <message>
        <source>Show this help.</source>
        <translation>显示本帮助。</translation>
    </message>
    <message>
        <source>Print JSON, every text whole.</source>
        <translation>输出 JSON，每段文本完整保留。</translation>
    </message>
    <message>
        <source>scan needs one FOLDER</source>
        <translation>scan 需要一个文件夹</translation>
    </message>
    <message>
        <source>the commands are info, scan and lrc</source>
        <translation>命令有 info、scan 和 lrc</translation>
    </message>
    <message>
        <source>info needs at least one FILE</source>
        <translation>info 至少需要一个文件</translation>
    </message>
</context>
</TS>
