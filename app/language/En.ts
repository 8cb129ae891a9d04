<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>MainWindow</name>
    <message>
        <source>监视变量</source>
        <translation>Monitored Variable</translation>
    </message>
    <message>
        <source>新建工程(&amp;N)...</source>
        <translation>New Project(&amp;N)...</translation>
    </message>
    <message>
        <source>新建工程</source>
        <translation>New Project</translation>
    </message>
    <message>
        <source>打开工程(&amp;O)...</source>
        <translation>Open Project(&amp;O)...</translation>
    </message>
    <message>
        <source>打开工程</source>
        <translation>Open Project</translation>
    </message>
    <message>
        <source>另存为</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>保存工程(&amp;S)</source>
        <translation>Save Project(&amp;S)</translation>
    </message>
    <message>
        <source>保存工程</source>
        <translation>Save Project</translation>
    </message>
    <message>
        <source>关闭工程(&amp;Q)</source>
        <translation>Close Project(&amp;Q)</translation>
    </message>
    <message>
        <source>关闭工程</source>
        <translation>Close Project</translation>
    </message>
    <message>
        <source>复制(&amp;C)</source>
        <translation>Copy(&amp;C)</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>行删除</source>
        <translation>Line Delete</translation>
    </message>
    <message>
        <source>软元件查找/替换</source>
        <translation>Element search / replace</translation>
    </message>
    <message>
        <source>指令查找</source>
        <translation>Look Up Instruction</translation>
    </message>
    <message>
        <source>触点线圈查找</source>
        <translation>Contacts Coil To Search</translation>
    </message>
    <message>
        <source>注释查找</source>
        <translation>Comments Search</translation>
    </message>
    <message>
        <source>软元件替换</source>
        <translation>Element To Replace</translation>
    </message>
    <message>
        <source>指令替换</source>
        <translation>Instructions To Replace</translation>
    </message>
    <message>
        <source>触点线圈使用列表</source>
        <translation>Contacts coil use list</translation>
    </message>
    <message>
        <source>声明显示</source>
        <translation>Declaration Display</translation>
    </message>
    <message>
        <source>注解显示</source>
        <translation>Annotations Display</translation>
    </message>
    <message>
        <source>别名显示</source>
        <translation>Alias Shows</translation>
    </message>
    <message>
        <source>状态栏</source>
        <translation>Status Bar</translation>
    </message>
    <message>
        <source>工具栏</source>
        <translation>Toolbar</translation>
    </message>
    <message>
        <source>传输设置</source>
        <translation>Transport Setting</translation>
    </message>
    <message>
        <source>PLC上载</source>
        <translation>PLC load</translation>
    </message>
    <message>
        <source>PLC读取</source>
        <translation>PLC Rread</translation>
    </message>
    <message>
        <source>PLC下载</source>
        <translation>PLC down</translation>
    </message>
    <message>
        <source>PLC写入</source>
        <translation>PLC Write</translation>
    </message>
    <message>
        <source>PLC校验</source>
        <translation>PLC Check</translation>
    </message>
    <message>
        <source>读取</source>
        <translation>Read</translation>
    </message>
    <message>
        <source>导入</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>delete</translation>
    </message>
    <message>
        <source>PLC数据删除</source>
        <translation>PLC Data Delete</translation>
    </message>
    <message>
        <source>监视</source>
        <translation>Monitor</translation>
    </message>
    <message>
        <source>调试</source>
        <translation>Debug</translation>
    </message>
    <message>
        <source>采样跟踪</source>
        <translation>sampling tracking</translation>
    </message>
    <message>
        <source>程序检查</source>
        <translation>Program Check</translation>
    </message>
    <message>
        <source>数据合并</source>
        <translation>Data Merge</translation>
    </message>
    <message>
        <source>参数检查</source>
        <translation>Parameter Testing</translation>
    </message>
    <message>
        <source>读出</source>
        <translation>Read Out</translation>
    </message>
    <message>
        <source>写入</source>
        <translation>Write In</translation>
    </message>
    <message>
        <source>校验</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>写入文件</source>
        <translation>Write Files</translation>
    </message>
    <message>
        <source>删除未使用元件注释</source>
        <translation>Delete unused component annotation</translation>
    </message>
    <message>
        <source>系统设置</source>
        <translation>System Settings</translation>
    </message>
    <message>
        <source>选项</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>重叠显示</source>
        <translation>Overlap Display</translation>
    </message>
    <message>
        <source>左右并列显示</source>
        <translation>Tied for show about</translation>
    </message>
    <message>
        <source>上下并列显示</source>
        <translation>Tied for shows up and down</translation>
    </message>
    <message>
        <source>关闭所有窗口</source>
        <translation>Close all Windows</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>About</translation>
    </message>
    <message>
        <source>中文</source>
        <translation>Chinese</translation>
    </message>
    <message>
        <source>英文</source>
        <translation>English</translation>
    </message>
    <message>
        <source>常开触点</source>
        <translation>Normally Open Contact</translation>
    </message>
    <message>
        <source>并联常开</source>
        <translation>Parallel To Often Open</translation>
    </message>
    <message>
        <source>常闭</source>
        <translation>Normally Closed</translation>
    </message>
    <message>
        <source>并联常闭</source>
        <translation>Parallel Closed</translation>
    </message>
    <message>
        <source>线圈</source>
        <translation>Coil</translation>
    </message>
    <message>
        <source>横线</source>
        <translation>Dash</translation>
    </message>
    <message>
        <source>竖线</source>
        <translation>Vertical lines</translation>
    </message>
    <message>
        <source>横线删除</source>
        <translation>Horizontal Line Delete</translation>
    </message>
    <message>
        <source>竖线删除</source>
        <translation>Delete lines</translation>
    </message>
    <message>
        <source>上升沿脉冲</source>
        <translation>PLS</translation>
    </message>
    <message>
        <source>并联上升沿脉冲</source>
        <translation>Parallel rise along the pulse</translation>
    </message>
    <message>
        <source>下降沿脉冲</source>
        <translation>Down along the pulse</translation>
    </message>
    <message>
        <source>并联下降沿脉冲</source>
        <translation>Parallel down along the pulse</translation>
    </message>
    <message>
        <source>注释编辑</source>
        <translation>Annotation Editor</translation>
    </message>
    <message>
        <source>声明编辑</source>
        <translation>Statement Eeditor</translation>
    </message>
    <message>
        <source>注解项编辑</source>
        <translation>Comments item edit</translation>
    </message>
    <message>
        <source>梯形图登陆监视</source>
        <translation>Ladder diagram on surveillance</translation>
    </message>
    <message>
        <source>程序块编辑</source>
        <translation>Block Editor</translation>
    </message>
    <message>
        <source>PLC设置</source>
        <translation>PLC settings</translation>
    </message>
    <message>
        <source>梯形图/指令表显示切换</source>
        <translation>Ladder diagram/commands table shows the switch</translation>
    </message>
    <message>
        <source>读出模式</source>
        <translation>Read Mode</translation>
    </message>
    <message>
        <source>写入模式</source>
        <translation>Write Mode</translation>
    </message>
    <message>
        <source>监视模式</source>
        <translation>Monitor Mode</translation>
    </message>
    <message>
        <source>注释编辑模式</source>
        <translation>Annotation Editor Mode</translation>
    </message>
    <message>
        <source>运算结果取反</source>
        <translation>Results from</translation>
    </message>
    <message>
        <source>立即常开</source>
        <translation>A_INPUTIMME</translation>
    </message>
    <message>
        <source>立即常闭</source>
        <translation>B_INPUTIMME</translation>
    </message>
    <message>
        <source>鼠标</source>
        <translation>Mouse</translation>
    </message>
    <message>
        <source>生成指令表</source>
        <translation>Generative instruction table</translation>
    </message>
    <message>
        <source>运算结果上升沿化</source>
        <translation>MEP</translation>
    </message>
    <message>
        <source>运算结果下降沿化</source>
        <translation>MEF</translation>
    </message>
    <message>
        <source>立即输出线圈</source>
        <translation>OCOIL_IMME</translation>
    </message>
    <message>
        <source>更改PLC状态</source>
        <translation>Change the PLC state</translation>
    </message>
    <message>
        <source>指令窗口</source>
        <translation>Command window</translation>
    </message>
    <message>
        <source>梯形图窗口</source>
        <translation>Ladder window</translation>
    </message>
    <message>
        <source>指令比较窗口</source>
        <translation>Instruction comparison</translation>
    </message>
    <message>
        <source>软元件使用列表</source>
        <translation>Element list</translation>
    </message>
    <message>
        <source>向前插入</source>
        <translation>Forward insertion</translation>
    </message>
    <message>
        <source>向后插入</source>
        <translation>Insert end</translation>
    </message>
    <message>
        <source>末尾追加</source>
        <translation>At the end of the additional</translation>
    </message>
    <message>
        <source>添加子程序</source>
        <translation>Add subroutine</translation>
    </message>
    <message>
        <source>添加中断程序</source>
        <translation>Add interrupt program</translation>
    </message>
    <message>
        <source>监视写入模式</source>
        <translation>Monitoring the write mode</translation>
    </message>
    <message>
        <source>行插入</source>
        <translation>Line Insertion</translation>
    </message>
    <message>
        <source>网络插入</source>
        <translation>Network insertion</translation>
    </message>
    <message>
        <source>网络删除</source>
        <translation>Network delete</translation>
    </message>
    <message>
        <source>网络查找</source>
        <translation>The network search</translation>
    </message>
    <message>
        <source>元件注释</source>
        <translation>Element annotation</translation>
    </message>
    <message>
        <source>软元件初始化</source>
        <translation>Element initialization</translation>
    </message>
    <message>
        <source>软元件批量替换</source>
        <translation>Element Batch Replace</translation>
    </message>
    <message>
        <source>工程(&amp;F)</source>
        <translation>Project(&amp;F)</translation>
    </message>
    <message>
        <source>编辑(&amp;E)</source>
        <translation>Editor(&amp;E)</translation>
    </message>
    <message>
        <source>查找/替换(&amp;S)</source>
        <translation>Find/Replace(&amp;S)</translation>
    </message>
    <message>
        <source>变换(&amp;C)</source>
        <translation>Transform(&amp;C)</translation>
    </message>
    <message>
        <source>显示(&amp;V)</source>
        <translation>Display(&amp;V)</translation>
    </message>
    <message>
        <source>在线(&amp;D)</source>
        <translation>Online(&amp;D)</translation>
    </message>
    <message>
        <source>PLC用户数据</source>
        <translation>PLC UserData</translation>
    </message>
    <message>
        <source>工具(&amp;T)</source>
        <translation>Tool(&amp;T)</translation>
    </message>
    <message>
        <source>ROM传送</source>
        <translation>ROM Transmite</translation>
    </message>
    <message>
        <source>语言(&amp;L)</source>
        <translation>Languages(&amp;L)</translation>
    </message>
    <message>
        <source>窗口(&amp;W)</source>
        <translation>Window(&amp;W)</translation>
    </message>
    <message>
        <source>帮助(&amp;H)</source>
        <translation>Help(&amp;H)</translation>
    </message>
    <message>
        <source>标准工具栏</source>
        <translation>Standard Toolbar</translation>
    </message>
    <message>
        <source>梯形图工具栏</source>
        <translation>Ladder Diagram Toolbar</translation>
    </message>
    <message>
        <source>程序工具栏</source>
        <translation>Application Toolbar</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>撤销所做操作</source>
        <translation>Undo the operation</translation>
    </message>
    <message>
        <source>恢复</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>恢复撤销操作</source>
        <translation>Recovery undo operation</translation>
    </message>
    <message>
        <source>就绪</source>
        <translation>Be ready</translation>
    </message>
    <message>
        <source>指令表</source>
        <translation>Instruction list</translation>
    </message>
    <message>
        <source>程序名称错误！无法生成树形目录！</source>
        <translation>The name of the program error!</translation>
    </message>
    <message>
        <source>程序</source>
        <comment>project tree</comment>
        <translation>Program</translation>
    </message>
    <message>
        <source>主程序</source>
        <comment>project tree</comment>
        <translation>Main</translation>
    </message>
    <message>
        <source>子程序</source>
        <comment>project tree</comment>
        <translation>Subroutine</translation>
    </message>
    <message>
        <source>函数功能块</source>
        <comment>project tree</comment>
        <translation>Function block</translation>
    </message>
    <message>
        <source>元件浏览</source>
        <comment>project tree</comment>
        <translation>Element Explorer</translation>
    </message>
    <message>
        <source>软元件初始化</source>
        <comment>project tree</comment>
        <translation>Device initialize</translation>
    </message>
    <message>
        <source>元件注释表</source>
        <comment>project tree</comment>
        <translation>Element annotation table</translation>
    </message>
    <message>
        <source>元件使用表</source>
        <comment>project tree</comment>
        <translation>Element using table</translation>
    </message>
    <message>
        <source>ModBus主站表格</source>
        <comment>project tree</comment>
        <translation>ModBus master table</translation>
    </message>
    <message>
        <source>指令</source>
        <comment>project tree</comment>
        <translation>Instruction</translation>
    </message>
    <message>
        <source>位逻辑</source>
        <comment>project tree</comment>
        <translation>Bit logic</translation>
    </message>
    <message>
        <source>比较</source>
        <comment>project tree</comment>
        <translation>Comparison</translation>
    </message>
    <message>
        <source>转换</source>
        <comment>project tree</comment>
        <translation>Transformation</translation>
    </message>
    <message>
        <source>逻辑运算</source>
        <comment>project tree</comment>
        <translation>Logic operation</translation>
    </message>
    <message>
        <source>传送</source>
        <comment>project tree</comment>
        <translation>Move</translation>
    </message>
    <message>
        <source>浮点数计算</source>
        <comment>project tree</comment>
        <translation>Floating calculation</translation>
    </message>
    <message>
        <source>整数计算</source>
        <comment>project tree</comment>
        <translation>Integer calculation</translation>
    </message>
    <message>
        <source>定时器</source>
        <comment>project tree</comment>
        <translation>Timer</translation>
    </message>
    <message>
        <source>计数器</source>
        <comment>project tree</comment>
        <translation>Counter</translation>
    </message>
    <message>
        <source>程序控制</source>
        <comment>project tree</comment>
        <translation>Program control</translation>
    </message>
    <message>
        <source>移位指令</source>
        <comment>project tree</comment>
        <translation>Shift instruction</translation>
    </message>
    <message>
        <source>中断指令</source>
        <comment>project tree</comment>
        <translation>Interrupt instruction</translation>
    </message>
    <message>
        <source>实时时钟</source>
        <comment>project tree</comment>
        <translation>RTC</translation>
    </message>
    <message>
        <source>通信指令</source>
        <comment>project tree</comment>
        <translation>Communication command</translation>
    </message>
</context>
<context>
    <name>QPassWordDlg</name>
    <message>
        <source>密码输入</source>
        <translation>Password input</translation>
    </message>
    <message>
        <source>请输入工程密码：</source>
        <translation>Please enter your password</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>ok</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>cancel</translation>
    </message>
    <message>
        <source>密码不能为空！</source>
        <translation>Password can not be empty!</translation>
    </message>
</context>
<context>
    <name>QPLCStatusChangeDlg</name>
    <message>
        <source>通信测试</source>
        <translation>test</translation>
    </message>
    <message>
        <source>通信参数设置</source>
        <translation>Communication parameters</translation>
    </message>
    <message>
        <source>自动检测</source>
        <translation>Auto detection</translation>
    </message>
    <message>
        <source>手动配置</source>
        <translation>Manual configuration</translation>
    </message>
    <message>
        <source>连接方式</source>
        <translation>Connection mode</translation>
    </message>
    <message>
        <source>获取 PLC 运行状态</source>
        <translation>PLC running state</translation>
    </message>
    <message>
        <source>PLC置为 RUN</source>
        <translation>Set to RUN</translation>
    </message>
    <message>
        <source>PLC置为 STOP</source>
        <translation>Set to STOP</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>ok</translation>
    </message>
    <message>
        <source>PLC状态信息</source>
        <translation>PLC status information</translation>
    </message>
    <message>
        <source>STOP</source>
        <translation>STOP</translation>
    </message>
    <message>
        <source>success</source>
        <translation>success</translation>
    </message>
    <message>
        <source>通信线程正在运行！</source>
        <translation>Communication thread running!</translation>
    </message>
    <message>
        <source>通信检测错误！</source>
        <translation>Communication detection error!</translation>
    </message>
</context>
<context>
    <name>QNoteView</name>
    <message>
        <source>软元件注释</source>
        <translation>Element annotation</translation>
    </message>
    <message>
        <source>软元件名称</source>
        <translation>Element name</translation>
    </message>
    <message>
        <source>注释</source>
        <translation>Comment</translation>
    </message>
    <message>
        <source>别名</source>
        <translation>Alias</translation>
    </message>
    <message>
        <source>显示全部</source>
        <translation>Display all</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>export</translation>
    </message>
    <message>
        <source>全部清除</source>
        <translation>PC side</translation>
    </message>
    <message>
        <source>软元件名称：</source>
        <translation>Element nale</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>ok</translation>
    </message>
    <message>
        <source>元件,注释</source>
        <translation>Element,Comment</translation>
    </message>
</context>
<context>
    <name>QOrderFind</name>
    <message>
        <source>指令名称:</source>
        <translation>Instruction name</translation>
    </message>
    <message>
        <source>查找下一个</source>
        <translation>Find next</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>cancel</translation>
    </message>
</context>
<context>
    <name>QExportDlg</name>
    <message>
        <source>导出路径</source>
        <translation>The export path</translation>
    </message>
    <message>
        <source>选择导出路径：</source>
        <translation>Select the export path:</translation>
    </message>
    <message>
        <source>浏览...</source>
        <translation>browse</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>ok</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>cancel</translation>
    </message>
</context>
<context>
    <name>QElemNoteEditdlg</name>
    <message>
        <source>确定</source>
        <translation>ok</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>cancel</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>注释字数超过范围，请重新输入！</source>
        <translation>Note the words out of range, please re-enter!</translation>
    </message>
</context>
<context>
    <name>QElemInit</name>
    <message>
        <source>软元件初始化</source>
        <translation>Element initialization</translation>
    </message>
    <message>
        <source>软元件名：</source>
        <translation>Element name</translation>
    </message>
    <message>
        <source>16位  整数</source>
        <translation>16 bit integers</translation>
    </message>
    <message>
        <source>32位  整数</source>
        <translation>32 bit integers</translation>
    </message>
    <message>
        <source>固定小数点</source>
        <translation>Fixed decimal point</translation>
    </message>
    <message>
        <source>浮动小数点</source>
        <translation>Floating decimal point</translation>
    </message>
    <message>
        <source>10进制</source>
        <translation>10 hex</translation>
    </message>
    <message>
        <source>16进制</source>
        <translation>16 hex</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>ok</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>close</translation>
    </message>
    <message>
        <source>软元件名</source>
        <translation>Element name</translation>
    </message>
    <message>
        <source>字符串</source>
        <translation>String</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>请在变量后面输入数字！</source>
        <translation>Please enter the number of variables behind!</translation>
    </message>
    <message>
        <source>超出长度范围，请重新输入0-8000之间的长度！</source>
        <translation>please re-enter 0-8000 between the length beyond the length of the range</translation>
    </message>
    <message>
        <source>输入不合法，请重新输入！</source>
        <translation>The input is not legitimate, please re-enter!</translation>
    </message>
</context>
<context>
    <name>QModbusTableAddDlg</name>
    <message>
        <source>表格类别：</source>
        <translation>Table type:</translation>
    </message>
    <message>
        <source>Modbus主站表格</source>
        <translation>Modbus master table</translation>
    </message>
    <message>
        <source>表格名称：</source>
        <translation>Table name:</translation>
    </message>
    <message>
        <source>表格注释</source>
        <translation>Table Note</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>ok</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>cancel</translation>
    </message>
    <message>
        <source>请输入表格名称！</source>
        <translation>Please enter the table name!</translation>
    </message>
    <message>
        <source>表格名称已存在，请重新输入！</source>
        <translation>The table name already exists, please re-enter!</translation>
    </message>
    <message>
        <source>注释输入超出限制！</source>
        <translation>Note input exceeds the limit!</translation>
    </message>
</context>
<context>
    <name>QModbusTableEditDlg</name>
    <message>
        <source>从站站号</source>
        <translation>Slave station no</translation>
    </message>
    <message>
        <source>功能码</source>
        <translation>Command</translation>
    </message>
    <message>
        <source>数据长度</source>
        <translation>Data length</translation>
    </message>
    <message>
        <source>主站地址</source>
        <translation>Master Address</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>add</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>delete</translation>
    </message>
    <message>
        <source>插入</source>
        <translation>insert</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>Editor</translation>
    </message>
    <message>
        <source>上移</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>下移</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>close</translation>
    </message>
</context>
<context>
    <name>QModbusElemDlg</name>
    <message>
        <source>通信资料编辑</source>
        <translation>Communication data editing</translation>
    </message>
    <message>
        <source>从站站号：</source>
        <translation>Slave Station No.:</translation>
    </message>
    <message>
        <source>  功能码：</source>
        <translation>Communication command:</translation>
    </message>
    <message>
        <source>从站地址：</source>
        <translation>Starting address:</translation>
    </message>
    <message>
        <source>数据长度：</source>
        <translation>Data length:</translation>
    </message>
    <message>
        <source>主站地址：</source>
        <translation>Master Address:</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>ok</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>cancel</translation>
    </message>
    <message>
        <source>从站地址输入有误！</source>
        <translation>ModBus command input error!</translation>
    </message>
    <message>
        <source>数据长度输入有误！</source>
        <translation>The length of the data entered incorrectly error!</translation>
    </message>
    <message>
        <source>主站地址输入错误！</source>
        <translation>Master address input error!</translation>
    </message>
    <message>
        <source>请输入%1类型寄存器！</source>
        <translation>Please input %1 type register!</translation>
    </message>
    <message>
        <source>位</source>
        <translation>Bit</translation>
    </message>
    <message>
        <source>字</source>
        <translation>Word</translation>
    </message>
    <message>
        <source>字/位</source>
        <translation>word/bit</translation>
    </message>
</context>
<context>
    <name>QParameterSetting</name>
    <message>
        <source>PLC参数设置</source>
        <translation>PLC parameter settings</translation>
    </message>
    <message>
        <source>通信参数设置</source>
        <translation>Communication parameters</translation>
    </message>
    <message>
        <source>滤波设置</source>
        <translation>Filtering setting</translation>
    </message>
    <message>
        <source>保持区设置</source>
        <translation>Conservation area setting</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>ok</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>cancel</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>Help</translation>
    </message>
</context>
<context>
    <name>QNewProject</name>
    <message>
        <source>PLC型号:</source>
        <translation>PLC model name</translation>
    </message>
    <message>
        <source>工程名设定</source>
        <translation>Project name set</translation>
    </message>
    <message>
        <source>设置工程名</source>
        <translation>Project name</translation>
    </message>
    <message>
        <source>文件名称:</source>
        <translation>File name</translation>
    </message>
    <message>
        <source>浏览...</source>
        <translation>browse</translation>
    </message>
    <message>
        <source>存储路径:</source>
        <translation>File path</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>ok</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>cancel</translation>
    </message>
</context>
<context>
    <name>QPLCSetting</name>
    <message>
        <source>PLC参数设置</source>
        <translation>The PLC parameter setting</translation>
    </message>
    <message>
        <source>通信参数</source>
        <translation>Communication parameters</translation>
    </message>
    <message>
        <source>PLC站点：</source>
        <translation>The PLC site</translation>
    </message>
    <message>
        <source>通信超时时间：</source>
        <translation>Communication timeout</translation>
    </message>
    <message>
        <source>数据位：</source>
        <translation>Data bit</translation>
    </message>
    <message>
        <source>停止位：</source>
        <translation>Stop bit</translation>
    </message>
    <message>
        <source>校验码：</source>
        <translation>Check code</translation>
    </message>
    <message>
        <source>波特率：</source>
        <translation>Baud rate</translation>
    </message>
    <message>
        <source>恢复默认设置</source>
        <translation>default</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>读取文件</source>
        <translation>Load file</translation>
    </message>
    <message>
        <source>无法读取文件%1:
%2.</source>
        <translation>Can not load file %1:
%2.</translation>
    </message>
</context>
<context>
    <name>QToolDialog</name>
    <message>
        <source>工具条</source>
        <translation>Tool bar</translation>
    </message>
    <message>
        <source>初始化</source>
        <translation>Initialization</translation>
    </message>
    <message>
        <source>梯形图工具栏</source>
        <translation>Ladder Toolbar</translation>
    </message>
    <message>
        <source>状态栏</source>
        <translation>Status Bar</translation>
    </message>
</context>
<context>
    <name>QNetSerchDlg</name>
    <message>
        <source>网络查找</source>
        <translation>The network search</translation>
    </message>
</context>
<context>
    <name>QDateMerge</name>
    <message>
        <source>数据合并</source>
        <translation>Data Merge</translation>
    </message>
    <message>
        <source>合并源数据名</source>
        <translation>The merged source data name</translation>
    </message>
    <message>
        <source>合并目标数据源</source>
        <translation>The merger target data source</translation>
    </message>
</context>
<context>
    <name>QLibFunDlg</name>
    <message>
        <source>库函数</source>
        <translation>Library Functions</translation>
    </message>
    <message>
        <source>函数名称：</source>
        <translation>Functions name：</translation>
    </message>
    <message>
        <source>函数声明：</source>
        <translation>Function declaration：</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>ok</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>cancel</translation>
    </message>
</context>
<context>
    <name>QMacroRename</name>
    <message>
        <source>函数名称修改</source>
        <translation>Modify the function name</translation>
    </message>
    <message>
        <source>函数名称：</source>
        <translation>Function name：</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>ok</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>cancel</translation>
    </message>
</context>
<context>
    <name>QCheckPLCDlg</name>
    <message>
        <source>通信参数设置</source>
        <translation>Communication parameters</translation>
    </message>
    <message>
        <source>自动检测</source>
        <translation>Automatic detection</translation>
    </message>
    <message>
        <source>手动配置</source>
        <translation>Manual configuration</translation>
    </message>
    <message>
        <source>连接方式</source>
        <translation>Mode of Connection</translation>
    </message>
    <message>
        <source>校验PLC</source>
        <translation>PLC Check</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>PLC校验</source>
        <translation>PLC Check</translation>
    </message>
    <message>
        <source>通信错误，请检查硬件连接是否正确！</source>
        <translation>Communication error,please check the hardware connection is correct or not!</translation>
    </message>
    <message>
        <source>上下位工程一致！</source>
        <translation>The Upper and lower engineering consistent!</translation>
    </message>
    <message>
        <source>上下位工程有可能不一致，是否继续比较？</source>
        <translation>The hyponymy engineering may be inconsistent, whether to continue to compare?</translation>
    </message>
    <message>
        <source>正在上载指令文件！</source>
        <translation>Command being uploaded files!</translation>
    </message>
    <message>
        <source>正在上载数据……</source>
        <translation>Upload data ...</translation>
    </message>
    <message>
        <source>上载比较数据失败！</source>
        <translation>Contains comparative data failed!</translation>
    </message>
    <message>
        <source>上载数据完毕！</source>
        <translation>Upload data is ready!</translation>
    </message>
    <message>
        <source>上载文件信息错误！</source>
        <translation>Upload file information error!</translation>
    </message>
</context>
<context>
    <name>QOrderCompDlg</name>
    <message>
        <source>PC 侧</source>
        <translation>PC side</translation>
    </message>
    <message>
        <source>FW 侧</source>
        <translation>FW side</translation>
    </message>
    <message>
        <source>主程序</source>
        <translation>Main</translation>
    </message>
    <message>
        <source>子程序</source>
        <translation>Subroutine</translation>
    </message>
    <message>
        <source>中断子程序</source>
        <translation>Interrupt subroutine</translation>
    </message>
    <message>
        <source>程序类型</source>
        <translation>Program Type</translation>
    </message>
    <message>
        <source>程序名称(ID)</source>
        <translation>Program name(ID)</translation>
    </message>
    <message>
        <source>网络 ID</source>
        <translation>Network ID</translation>
    </message>
    <message>
        <source>行 ID</source>
        <translation>Line ID</translation>
    </message>
</context>
<context>
    <name>QPidEditDlg</name>
    <message>
        <source>PID指令编辑</source>
        <translation>PID instruction edit</translation>
    </message>
    <message>
        <source>PID回路</source>
        <translation>PID loop</translation>
    </message>
    <message>
        <source>此处设置选中哪一个回路,范围为(0-9)</source>
        <translation>Choose the loop here, range (0-9)</translation>
    </message>
    <message>
        <source>模式</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>手动模式</source>
        <translation>Manual mode</translation>
    </message>
    <message>
        <source>模糊PID</source>
        <translation>Fuzzy PID</translation>
    </message>
    <message>
        <source>过程变量</source>
        <translation>Process variables</translation>
    </message>
    <message>
        <source>输入</source>
        <translation>Input</translation>
    </message>
    <message>
        <source>输出</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>目标值</source>
        <translation>Target value</translation>
    </message>
    <message>
        <source>地址</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>参数</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>变量类型</source>
        <translation>Variable type</translation>
    </message>
    <message>
        <source>取值范围</source>
        <translation>Value range</translation>
    </message>
    <message>
        <source>比例增益KP</source>
        <translation>Proportional gain KP</translation>
    </message>
    <message>
        <source>积分时间TI（ms）</source>
        <translation>Integral time TI (ms)</translation>
    </message>
    <message>
        <source>微分时间TD（ms）</source>
        <translation>Derivative time TD (ms)</translation>
    </message>
    <message>
        <source>PID控制死区</source>
        <translation>PID dead band</translation>
    </message>
    <message>
        <source>采样时间(ms)</source>
        <translation>Sampling time (ms)</translation>
    </message>
    <message>
        <source>给定值低限</source>
        <translation>Set value low limit</translation>
    </message>
    <message>
        <source>给定值高限</source>
        <translation>Set value high limit</translation>
    </message>
    <message>
        <source>方向设置</source>
        <translation>Direction</translation>
    </message>
    <message>
        <source>自整定状态</source>
        <translation>Auto-tuning state</translation>
    </message>
    <message>
        <source>整定采样点数</source>
        <translation>Tuning samples</translation>
    </message>
    <message>
        <source>PID输出量</source>
        <translation>PID output</translation>
    </message>
    <message>
        <source>输入/输出</source>
        <translation>Input/Output</translation>
    </message>
    <message>
        <source>32位浮点数</source>
        <translation>32-bit float</translation>
    </message>
    <message>
        <source>16位正整数</source>
        <translation>16-bit unsigned</translation>
    </message>
    <message>
        <source>16位整数</source>
        <translation>16-bit integer</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>ok</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>cancel</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>请输入正确的地址！</source>
        <translation>Please enter a correct address!</translation>
    </message>
    <message>
        <source>该回路已被占用，请更改为其他回路！</source>
        <translation>This loop is taken, please choose another loop!</translation>
    </message>
    <message>
        <source>过程变量值超出限定范围！</source>
        <translation>The process variables exceed the permitted range!</translation>
    </message>
    <message>
        <source> 处变量只能为如下：</source>
        <translation> variable can only be: </translation>
    </message>
    <message>
        <source>地址检测错误，请更新相应文件！</source>
        <translation>Address check error, please update the corresponding file!</translation>
    </message>
</context>
<context>
    <name>QModbusOrderEditDlg</name>
    <message>
        <source>通信命令</source>
        <translation>Command to edit</translation>
    </message>
    <message>
        <source>通信口选择：</source>
        <translation>Communication port options:</translation>
    </message>
    <message>
        <source>  表格选择：</source>
        <translation>Table chose:</translation>
    </message>
    <message>
        <source>  通信信息：</source>
        <translation>Communications Information:</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>ok</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>cancel</translation>
    </message>
    <message>
        <source>Modbus表选择不正确</source>
        <translation>Modbus table choice is not correct</translation>
    </message>
    <message>
        <source>地址输入错误</source>
        <translation>Address input errors</translation>
    </message>
    <message>
        <source> 处变量只能为如下类型：</source>
        <translation>At variable only for the following types：</translation>
    </message>
</context>
<context>
    <name>QFREEDOMEditDlg</name>
    <message>
        <source>通信命令</source>
        <translation>Command to edit</translation>
    </message>
    <message>
        <source>通信口选择：</source>
        <translation>Communication port options:</translation>
    </message>
    <message>
        <source>起始地址：</source>
        <translation>Start address:</translation>
    </message>
    <message>
        <source>数据长度：</source>
        <translation>Data length:</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>ok</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>cancel</translation>
    </message>
    <message>
        <source>地址输入错误</source>
        <translation>Address input errors</translation>
    </message>
    <message>
        <source> 处变量只能为如下类型：</source>
        <translation>At variable only for the following types：</translation>
    </message>
</context>
</TS>
