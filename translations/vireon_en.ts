<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>RadioDirectory</name>
    <message>
        <source>网络电台</source>
        <translation>Internet radio</translation>
    </message>
    <message>
        <source>电台名称</source>
        <translation>Station name</translation>
    </message>
    <message>
        <source>标签</source>
        <translation>Tag</translation>
    </message>
    <message>
        <source>国家</source>
        <translation>Country</translation>
    </message>
    <message>
        <source>语言</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>搜索</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>没有找到电台</source>
        <translation>No stations found</translation>
    </message>
    <message>
        <source>找到 %1 个电台，票数最多的在前</source>
        <translation>%1 stations found, most voted first</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>播放</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>正在搜索电台…</source>
        <translation>Searching for stations…</translation>
    </message>
    <message>
        <source>电台目录的回答无法读取</source>
        <translation>The station directory’s answer could not be read</translation>
    </message>
    <message>
        <source>电台目录没有回答，请稍后再试</source>
        <translation>The station directory did not answer; please try again later</translation>
    </message>
    <message>
        <source>zh-CN</source>
        <translation>en</translation>
    </message>
    <message>
        <source>名称</source>
        <comment>column</comment>
        <translation>Name</translation>
    </message>
    <message>
        <source>标签</source>
        <comment>column</comment>
        <translation>Tags</translation>
    </message>
    <message>
        <source>国家</source>
        <comment>column</comment>
        <translation>Country</translation>
    </message>
    <message>
        <source>格式</source>
        <comment>column</comment>
        <translation>Codec</translation>
    </message>
    <message>
        <source>码率</source>
        <comment>column</comment>
        <translation>Bitrate</translation>
    </message>
</context>
<context>
    <name>vireon::CommandLineHelp</name>
    <message>
        <source>用法：vireon [选项] [文件|文件夹|网址]...
把文件、文件夹（连同子文件夹）和网址加入播放列表，并播放第一个。
M3U、M3U8 和 PLS 列表文件的内容被导入。Vireon 已在运行时，
这些交给正在运行的 Vireon，新启动的随即结束。

  --home 目录       程序目录（default.lst、Lrc、Download），
                    默认为 $VIREON_HOME，否则 $XDG_DATA_HOME/vireon
  --config 文件     设置文件，默认为 $XDG_CONFIG_HOME/vireon/vireon.conf
  --enqueue         只加入播放列表，不播放
  -h, --help        显示本帮助并退出
  --version         显示版本并退出
Qt 自身的选项（如 -platform、-style、-reverse）照常有效。
</source>
        <translation>Usage: vireon [OPTIONS] [FILE|FOLDER|URL]...
Adds the files, folders (with their sub-folders) and addresses to the
playlist and plays the first. M3U, M3U8 and PLS list files are imported.
When Vireon is already running, they go to the running Vireon and the new
start ends at once.

  --home DIR        the program home (default.lst, Lrc, Download);
                    default $VIREON_HOME, else $XDG_DATA_HOME/vireon
  --config FILE     the settings file; default $XDG_CONFIG_HOME/vireon/vireon.conf
  --enqueue         add to the playlist without playing
  -h, --help        show this help and exit
  --version         show the version and exit
Qt&apos;s own options (-platform, -style, -reverse, ...) work as usual.
</translation>
    </message>
    <message>
        <source>用 vireon --help 查看用法</source>
        <translation>See vireon --help for usage.</translation>
    </message>
</context>
<context>
    <name>vireon::DefaultSkin</name>
    <message>
        <source>随机</source>
        <translation>Shuffle</translation>
    </message>
    <message>
        <source>顺序</source>
        <translation>In order</translation>
    </message>
</context>
<context>
    <name>vireon::FrameArt</name>
    <message>
        <source>歌词</source>
        <translation>Lyrics</translation>
    </message>
    <message>
        <source>乐库</source>
        <translation>Library</translation>
    </message>
    <message>
        <source>播放列表</source>
        <translation>Playlist</translation>
    </message>
    <message>
        <source>分组列表</source>
        <translation>Groups</translation>
    </message>
    <message>
        <source>热门播放</source>
        <translation>Popular</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Del</translation>
    </message>
    <message>
        <source>排序</source>
        <translation>Sort</translation>
    </message>
    <message>
        <source>模式</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>同步</source>
        <translation>Sync</translation>
    </message>
</context>
<context>
    <name>vireon::LibraryUrls</name>
    <message>
        <source>乐库</source>
        <translation>Library</translation>
    </message>
    <message>
        <source>乐库地址未设置</source>
        <translation>No library site is set</translation>
    </message>
    <message>
        <source>请在设置文件 vireon.conf 的 [hosts] 一节填写乐库站点的地址：</source>
        <translation>Enter the library site’s address in the [hosts] section of the settings file vireon.conf:</translation>
    </message>
    <message>
        <source>网络电台目录已关闭：删去 [library] 一节的 radio= 一行即可重新打开。</source>
        <translation>The internet radio directory is turned off: remove the radio= line from the [library] section to turn it on again.</translation>
    </message>
    <message>
        <source>设置文件位于 $XDG_CONFIG_HOME/vireon/vireon.conf（通常是 ~/.config/vireon/vireon.conf），或启动时用 --config 指定。</source>
        <translation>The settings file is $XDG_CONFIG_HOME/vireon/vireon.conf (usually ~/.config/vireon/vireon.conf), or the one named with --config at start.</translation>
    </message>
</context>
<context>
    <name>vireon::LibraryWindow</name>
    <message>
        <source>乐库</source>
        <translation>Library</translation>
    </message>
    <message>
        <source>无法加载网页浏览组件：请安装 vireon-browser 软件包</source>
        <translation>Cannot load the web browser component: please install the vireon-browser package</translation>
    </message>
    <message>
        <source>无法加载网页浏览组件</source>
        <translation>Cannot load the web browser component</translation>
    </message>
</context>
<context>
    <name>vireon::ListFileWriter</name>
    <message>
        <source>磁盘空间不足</source>
        <translation>not enough disk space</translation>
    </message>
    <message>
        <source>没有写入权限</source>
        <translation>no permission to write</translation>
    </message>
    <message>
        <source>只读文件系统</source>
        <translation>read-only file system</translation>
    </message>
    <message>
        <source>%1（%2）</source>
        <translation>%1 (%2)</translation>
    </message>
</context>
<context>
    <name>vireon::LyricsLoader</name>
    <message>
        <source>歌词下载成功</source>
        <translation>Lyrics downloaded</translation>
    </message>
    <message>
        <source>歌词下载失败</source>
        <translation>Lyrics download failed</translation>
    </message>
    <message>
        <source>纯音乐，请欣赏</source>
        <translation>Instrumental, enjoy the music</translation>
    </message>
    <message>
        <source>未找到歌词</source>
        <translation>No lyrics found</translation>
    </message>
</context>
<context>
    <name>vireon::LyricsWindow</name>
    <message>
        <source>歌词</source>
        <translation>Lyrics</translation>
    </message>
    <message>
        <source> 秒</source>
        <translation> s</translation>
    </message>
    <message>
        <source>没有可以打开歌词搜索页的浏览器</source>
        <translation>No browser to open the lyrics search page</translation>
    </message>
    <message>
        <source>歌词文件无法读取</source>
        <translation>Cannot read the lyrics file</translation>
    </message>
    <message>
        <source>歌词行太长，无法编辑</source>
        <translation>A lyrics line is too long to edit</translation>
    </message>
    <message>
        <source>歌词保存失败</source>
        <translation>Saving the lyrics failed</translation>
    </message>
    <message>
        <source>双击可进行歌词编辑</source>
        <translation>Double-click to edit the lyrics</translation>
    </message>
    <message>
        <source>双击 保存歌词 并退出歌词编辑</source>
        <translation>Double-click to save the lyrics and stop editing</translation>
    </message>
</context>
<context>
    <name>vireon::MainWindow</name>
    <message>
        <source>最小化</source>
        <translation>Minimize</translation>
    </message>
    <message>
        <source>添加单个音乐文件</source>
        <translation>Add a music file</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>播放</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>上一首</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>下一首</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>静音</source>
        <translation>Mute</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>About</translation>
    </message>
    <message>
        <source>乐库</source>
        <translation>Web</translation>
    </message>
    <message>
        <source>歌词</source>
        <translation>Lyrics</translation>
    </message>
    <message>
        <source>下载管理</source>
        <translation>Downloads</translation>
    </message>
    <message>
        <source>播放列表</source>
        <translation>Playlist</translation>
    </message>
    <message>
        <source>顺序/随机</source>
        <translation>In order/Shuffle</translation>
    </message>
    <message>
        <source>音量控制</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>输入歌名、歌手...</source>
        <translation>Title, artist...</translation>
    </message>
    <message>
        <source>播放列表保存失败：</source>
        <translation>Saving the playlist failed: </translation>
    </message>
    <message>
        <source>音量：%1%</source>
        <translation>Volume: %1%</translation>
    </message>
</context>
<context>
    <name>vireon::MediaRow</name>
    <message>
        <source>媒体文件|*.mp3;*.wma;*.flac;*.ogg;*.oga;*.opus;*.m4a;*.aac;*.wav;*.wv;*.ape;*.mka;*.asf;*.wmv;*.avi;*.mpg;*.m3u;*.dat|所有文件|*</source>
        <translation>Media files|*.mp3;*.wma;*.flac;*.ogg;*.oga;*.opus;*.m4a;*.aac;*.wav;*.wv;*.ape;*.mka;*.asf;*.wmv;*.avi;*.mpg;*.m3u;*.dat|All files|*</translation>
    </message>
</context>
<context>
    <name>vireon::OpenRequest</name>
    <message>
        <source>不是本机文件的地址：%1</source>
        <translation>not a local file URI: %1</translation>
    </message>
    <message>
        <source>不是文件或文件夹：%1</source>
        <translation>not a file or folder: %1</translation>
    </message>
    <message>
        <source>没有这个文件或文件夹：%1</source>
        <translation>no such file or folder: %1</translation>
    </message>
</context>
<context>
    <name>vireon::PlaybackMonitor</name>
    <message>
        <source>暂停播放</source>
        <translation>Paused</translation>
    </message>
    <message>
        <source>缓冲处理：%1 %</source>
        <translation>Buffering: %1 %</translation>
    </message>
    <message>
        <source>正在连接媒体.. </source>
        <translation>Connecting.. </translation>
    </message>
    <message>
        <source>超时重试中..%1</source>
        <translation>Timed out, retrying..%1</translation>
    </message>
    <message>
        <source>停止播放</source>
        <translation>Stopped</translation>
    </message>
    <message>
        <source>无法打开音频设备：</source>
        <translation>Cannot open the audio device: </translation>
    </message>
    <message>
        <source>无法播放：</source>
        <translation>Cannot play: </translation>
    </message>
</context>
<context>
    <name>vireon::PlaylistWindow</name>
    <message>
        <source>添加单个音乐文件</source>
        <translation>Add a music file</translation>
    </message>
    <message>
        <source>添加目录</source>
        <translation>Add a folder</translation>
    </message>
    <message>
        <source>添加URL</source>
        <translation>Add URL</translation>
    </message>
    <message>
        <source>输入一个要打开的URL<byte value="xd"/>
例如：http://%1/music/demo.mp3</source>
        <translation>Enter a URL to open<byte value="xd"/>
For example: http://%1/music/demo.mp3</translation>
    </message>
    <message>
        <source>播放列表最多 %1 行，%2 个文件没有添加</source>
        <translation>A playlist holds at most %1 rows; %2 files were not added</translation>
    </message>
    <message>
        <source>播放列表|*.m3u;*.m3u8;*.pls</source>
        <translation>Playlists|*.m3u;*.m3u8;*.pls</translation>
    </message>
    <message>
        <source>上传列表</source>
        <translation>Export playlist</translation>
    </message>
    <message>
        <source>M3U8 播放列表|*.m3u8</source>
        <translation>M3U8 playlist|*.m3u8</translation>
    </message>
    <message>
        <source>播放列表导出失败：%1
%2</source>
        <translation>Exporting the playlist failed: %1
%2</translation>
    </message>
    <message>
        <source>下载列表</source>
        <translation>Import playlist</translation>
    </message>
    <message>
        <source>无法读取播放列表：%1</source>
        <translation>Cannot read the playlist: %1</translation>
    </message>
    <message>
        <source>已添加 %1 个条目</source>
        <translation>Added %1 entries</translation>
    </message>
    <message>
        <source>，%1 个无法使用的条目已跳过</source>
        <translation>; %1 unusable entries skipped</translation>
    </message>
    <message>
        <source>筛选：歌名、歌手或拼音</source>
        <translation>Filter: title, artist or pinyin</translation>
    </message>
    <message>
        <source>序号</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>歌名</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>歌手</source>
        <translation>Artist</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>Time</translation>
    </message>
</context>
<context>
    <name>vireon::PopupMenus</name>
    <message>
        <source>添加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>添加文件...</source>
        <translation>Add files...</translation>
    </message>
    <message>
        <source>添加目录...</source>
        <translation>Add folder...</translation>
    </message>
    <message>
        <source>添加网络URL</source>
        <translation>Add URL...</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>所选歌曲</source>
        <translation>Selected songs</translation>
    </message>
    <message>
        <source>删除重复</source>
        <translation>Duplicates</translation>
    </message>
    <message>
        <source>删除无效</source>
        <translation>Failed songs</translation>
    </message>
    <message>
        <source>清空播放列表</source>
        <translation>Clear playlist</translation>
    </message>
    <message>
        <source>排序</source>
        <translation>Sort</translation>
    </message>
    <message>
        <source>默认</source>
        <translation>Order added</translation>
    </message>
    <message>
        <source>随机</source>
        <translation>Shuffle</translation>
    </message>
    <message>
        <source>颠倒</source>
        <translation>Reverse</translation>
    </message>
    <message>
        <source>按歌手排序</source>
        <translation>By artist</translation>
    </message>
    <message>
        <source>按歌名排序</source>
        <translation>By title</translation>
    </message>
    <message>
        <source>模式</source>
        <translation>Play mode</translation>
    </message>
    <message>
        <source>单曲播放</source>
        <translation>Single track</translation>
    </message>
    <message>
        <source>单曲循环</source>
        <translation>Repeat one</translation>
    </message>
    <message>
        <source>顺序播放</source>
        <translation>In order</translation>
    </message>
    <message>
        <source>列表循环</source>
        <translation>Repeat all</translation>
    </message>
    <message>
        <source>随机播放</source>
        <translation>Shuffle</translation>
    </message>
    <message>
        <source>同步</source>
        <translation>Sync</translation>
    </message>
    <message>
        <source>上传列表</source>
        <translation>Export playlist</translation>
    </message>
    <message>
        <source>下载列表</source>
        <translation>Import playlist</translation>
    </message>
</context>
<context>
    <name>vireon::SearchBox</name>
    <message>
        <source>输入歌名、歌手...</source>
        <translation>Title, artist...</translation>
    </message>
</context>
<context>
    <name>vireon::SecondaryFrame</name>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>vireon::StartupOptions</name>
    <message>
        <source>选项 %1 需要一个值</source>
        <translation>option %1 needs a value</translation>
    </message>
    <message>
        <source>选项 --enqueue 不带值</source>
        <translation>option --enqueue takes no value</translation>
    </message>
    <message>
        <source>未知选项 %1</source>
        <translation>unknown option %1</translation>
    </message>
</context>
<context>
    <name>vireon::Tray</name>
    <message>
        <source>主菜单</source>
        <translation>Main menu</translation>
    </message>
    <message>
        <source>播放/暂停</source>
        <translation>Play/Pause</translation>
    </message>
    <message>
        <source>上一首</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>下一首</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>About</translation>
    </message>
</context>
</TS>
