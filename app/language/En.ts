<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>CADGraphPlaneSYS</name>
    <message>
        <source>%1号平面系统</source>
        <translation>Plane %1</translation>
    </message>
</context>
<context>
    <name>CodeEditor</name>
    <message>
        <source>警告</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>函数重名!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CompileThread</name>
    <message>
        <source>/Marco/temp目录不存在！</source>
        <translation>: the folder /Marco/temp does not exist!</translation>
    </message>
    <message>
        <source>提示-:</source>
        <translation>Note: </translation>
    </message>
    <message>
        <source>警告-:打开错误文件失败！</source>
        <translation>Warning: cannot open the error file!</translation>
    </message>
    <message>
        <source>编译成功!</source>
        <translation>Build succeeded!</translation>
    </message>
    <message>
        <source>编译失败!</source>
        <translation>Build failed!</translation>
    </message>
    <message>
        <source>警告：工程名包含空格,可能会导致函数功能块编译出错</source>
        <translation>Warning: the project name contains spaces; the function block build may fail</translation>
    </message>
    <message>
        <source>有函数重名,请修改函数名称!</source>
        <translation>Two functions have the same name; rename one of them!</translation>
    </message>
    <message>
        <source>函数名称无效: </source>
        <translation>Invalid function name: </translation>
    </message>
    <message>
        <source>无法启动编译工具 %1 (%2)
</source>
        <translation>Cannot start the build tool %1 (%2)
</translation>
    </message>
</context>
<context>
    <name>CreateDownloadFile</name>
    <message numerus="yes">
        <source>Modbus表格个数超过%n个</source>
        <translation>
            <numerusform>More than %n Modbus table</numerusform>
            <numerusform>More than %n Modbus tables</numerusform>
        </translation>
    </message>
    <message>
        <source>Modbus表格&quot;%1&quot;的命令超过%2条</source>
        <translation>Modbus table &quot;%1&quot; has more than %2 commands</translation>
    </message>
    <message>
        <source>Modbus表格&quot;%1&quot;第%2条命令的主站元件&quot;%3&quot;无效</source>
        <translation>Modbus table &quot;%1&quot;, command %2: invalid master operand &quot;%3&quot;</translation>
    </message>
    <message>
        <source>宏指令文件未找到，请重新编译宏指令</source>
        <translation>Function block image not found; build the function blocks again</translation>
    </message>
    <message>
        <source>文件打开失败，无法下载宏指令！</source>
        <translation>Cannot open the file; the function blocks cannot be downloaded!</translation>
    </message>
    <message>
        <source>函数功能块大小超限</source>
        <translation>The function blocks are too large</translation>
    </message>
</context>
<context>
    <name>CurrentExtensionCheck</name>
    <message>
        <source>查询模块</source>
        <translation>Query modules</translation>
    </message>
    <message>
        <source>通信设置</source>
        <translation>Transfer Settings</translation>
    </message>
    <message>
        <source>通信状态：</source>
        <translation>Status:</translation>
    </message>
    <message>
        <source>未查询</source>
        <translation>Not queried</translation>
    </message>
    <message>
        <source>主机</source>
        <translation>CPU</translation>
    </message>
    <message>
        <source>模块连接数</source>
        <translation>Modules connected</translation>
    </message>
    <message>
        <source>模块一</source>
        <translation>Module 1</translation>
    </message>
    <message>
        <source>模块二</source>
        <translation>Module 2</translation>
    </message>
    <message>
        <source>模块三</source>
        <translation>Module 3</translation>
    </message>
    <message>
        <source>模块四</source>
        <translation>Module 4</translation>
    </message>
    <message>
        <source>模块五</source>
        <translation>Module 5</translation>
    </message>
    <message>
        <source>模块六</source>
        <translation>Module 6</translation>
    </message>
    <message>
        <source>模块七</source>
        <translation>Module 7</translation>
    </message>
    <message>
        <source>模块八</source>
        <translation>Module 8</translation>
    </message>
    <message>
        <source>扩展模块</source>
        <translation>Expansion modules</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>通信线程正在运行</source>
        <translation>The communication thread is running</translation>
    </message>
    <message>
        <source>未连接扩展模块</source>
        <translation>No expansion module connected</translation>
    </message>
    <message>
        <source>未知模块</source>
        <translation>Unknown module</translation>
    </message>
</context>
<context>
    <name>GraphImport</name>
    <message>
        <source>图形名称</source>
        <translation>Graphic name</translation>
    </message>
    <message>
        <source>平面系统</source>
        <translation>Plane</translation>
    </message>
    <message>
        <source>线条数</source>
        <translation>Lines</translation>
    </message>
    <message>
        <source>大小</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>速度(mm/s)</source>
        <translation>Speed (mm/s)</translation>
    </message>
    <message>
        <source>加速时间(ms)</source>
        <translation>Accel. (ms)</translation>
    </message>
    <message>
        <source>减速时间(ms)</source>
        <translation>Decel. (ms)</translation>
    </message>
    <message>
        <source>导入</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>图形导入</source>
        <translation>Graphic import</translation>
    </message>
    <message>
        <source>打开文件</source>
        <translation>Open file</translation>
    </message>
    <message>
        <source>*.dxf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>打开文件失败</source>
        <translation>Cannot open the file</translation>
    </message>
    <message>
        <source>速度设置错误,只能为D,K寄存器</source>
        <translation>Invalid speed: only a D register or a K constant</translation>
    </message>
    <message>
        <source>加速时间设置错误,只能为D,K寄存器</source>
        <translation>Invalid acceleration time: only a D register or a K constant</translation>
    </message>
    <message>
        <source>减速时间设置错误,只能为D,K寄存器</source>
        <translation>Invalid deceleration time: only a D register or a K constant</translation>
    </message>
    <message>
        <source>.tvd</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InitialConfigurationFile</name>
    <message>
        <source>PLC正常运行</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>主程序操作码越界</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>主程序操作数个数越界</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>主程序操作数类型越界</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>主程序VZ地址越界</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>子程序操作码越界</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>子程序操作数个数越界</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>子程序操作数类型越界</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>子程序VZ地址越界</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FOR嵌套层数超限</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>用户程序区越界</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>子程序调用层数超限</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>串口下载超时</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>USB下载超时</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>堆栈深度超限</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>用户程序为空</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>掉电保持区数据异常</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SFC状态编号超限</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SFC处理状态数超限</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>子程序编号超限</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>上升沿指令数量超限</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下降沿指令数量超限</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>块传送数量超限</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>脉冲段落数超限</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>第一段最大脉冲频率小于默认起始频率</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>频率小于下限</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>单段脉冲数小于下限</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>加减速时间小于下限</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>参数不满足加减速要求</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>最后一段不满足加减速要求</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FPGA加载固件超时</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EPCS4校验ID错误</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EPCS4擦除错误</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EPCS4固件更新超时</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EPCS4更新数据包错误</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FPGA应答校验错误</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>插补参数错误</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>插补图元类型错误</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>插补速度错误(0或者过大)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>终点坐标错误,移动量不能为零</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>圆弧插补半径错误</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>即将越界</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不满足加减速合法性要求</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>圆弧弓高误差过大</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>超过最大脉冲频率</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>凸轮数据错误</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>梯形图程序超出容量限制</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>注释大小超出容量限制</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>软元件初始化表超出容量限制</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>配置大小超出容量限制</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>函数功能块超出容量限制</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请重新下载梯形图</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>扩展模块应答错误</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>扩展模块参数错误</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>偏移地址越界或合成位数不合法</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CAD图形导入用FLASH握手错误</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>加密错误</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>该型号软元件表需与梯形图同时下载</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>该型号注释表需与梯形图同时下载</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>高速计数器中断目标值设置不合理</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CADflash读写错误</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CADflash下载图形通信包错误</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>图形数据读取错误</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>样条插补错误</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InterpolationDialog</name>
    <message>
        <source>平面系统_1</source>
        <translation>Plane 1</translation>
    </message>
    <message>
        <source>平面系统_2</source>
        <translation>Plane 2</translation>
    </message>
    <message>
        <source>平面系统_3</source>
        <translation>Plane 3</translation>
    </message>
    <message>
        <source>平面系统_4</source>
        <translation>Plane 4</translation>
    </message>
    <message>
        <source>平面系统_5</source>
        <translation>Plane 5</translation>
    </message>
    <message>
        <source>系统单位:</source>
        <translation>Unit:</translation>
    </message>
    <message>
        <source>不将数据映射到D寄存器</source>
        <translation>No mapping to D registers</translation>
    </message>
    <message>
        <source>将数据映射到D寄存器</source>
        <translation>Map data to D registers</translation>
    </message>
    <message>
        <source>映射地址:</source>
        <translation>Map address:</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>地址设置错误</source>
        <translation>Invalid address</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>监视变量</source>
        <translation>Element Monitor</translation>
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
        <translation>Delete Row</translation>
    </message>
    <message>
        <source>软元件查找/替换</source>
        <translation>Find/Replace Element</translation>
    </message>
    <message>
        <source>指令查找</source>
        <translation>Find Instruction</translation>
    </message>
    <message>
        <source>触点线圈查找</source>
        <translation>Find Contact/Coil</translation>
    </message>
    <message>
        <source>注释查找</source>
        <translation>Find Comment</translation>
    </message>
    <message>
        <source>软元件替换</source>
        <translation>Replace Element</translation>
    </message>
    <message>
        <source>指令替换</source>
        <translation>Replace Instruction</translation>
    </message>
    <message>
        <source>触点线圈使用列表</source>
        <translation>Contact/Coil Use List</translation>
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
        <translation>Alias Display</translation>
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
        <translation>Transfer Settings</translation>
    </message>
    <message>
        <source>PLC上载</source>
        <translation>PLC Upload</translation>
    </message>
    <message>
        <source>PLC读取</source>
        <translation>PLC Read</translation>
    </message>
    <message>
        <source>PLC下载</source>
        <translation>PLC Download</translation>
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
        <translation>Delete</translation>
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
        <translation>Sampling Trace</translation>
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
        <translation>Parameter Check</translation>
    </message>
    <message>
        <source>读出</source>
        <translation>Read Out</translation>
    </message>
    <message>
        <source>写入</source>
        <translation>Write</translation>
    </message>
    <message>
        <source>校验</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>写入文件</source>
        <translation>Write to File</translation>
    </message>
    <message>
        <source>删除未使用元件注释</source>
        <translation>Delete Unused Comments</translation>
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
        <translation>Cascade</translation>
    </message>
    <message>
        <source>左右并列显示</source>
        <translation>Tile Side by Side</translation>
    </message>
    <message>
        <source>上下并列显示</source>
        <translation>Tile Top to Bottom</translation>
    </message>
    <message>
        <source>关闭所有窗口</source>
        <translation>Close All Windows</translation>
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
        <translation>Parallel Normally Open</translation>
    </message>
    <message>
        <source>常闭</source>
        <translation>Normally Closed</translation>
    </message>
    <message>
        <source>并联常闭</source>
        <translation>Parallel Normally Closed</translation>
    </message>
    <message>
        <source>线圈</source>
        <translation>Coil</translation>
    </message>
    <message>
        <source>横线</source>
        <translation>Horizontal Line</translation>
    </message>
    <message>
        <source>竖线</source>
        <translation>Vertical Line</translation>
    </message>
    <message>
        <source>横线删除</source>
        <translation>Delete Horizontal Line</translation>
    </message>
    <message>
        <source>竖线删除</source>
        <translation>Delete Vertical Line</translation>
    </message>
    <message>
        <source>上升沿脉冲</source>
        <translation>Rising Edge</translation>
    </message>
    <message>
        <source>并联上升沿脉冲</source>
        <translation>Parallel Rising Edge</translation>
    </message>
    <message>
        <source>下降沿脉冲</source>
        <translation>Falling Edge</translation>
    </message>
    <message>
        <source>并联下降沿脉冲</source>
        <translation>Parallel Falling Edge</translation>
    </message>
    <message>
        <source>注释编辑</source>
        <translation>Comment Editor</translation>
    </message>
    <message>
        <source>声明编辑</source>
        <translation>Declaration Editor</translation>
    </message>
    <message>
        <source>注解项编辑</source>
        <translation>Annotation Item Editor</translation>
    </message>
    <message>
        <source>梯形图登陆监视</source>
        <translation>Ladder Monitor</translation>
    </message>
    <message>
        <source>程序块编辑</source>
        <translation>Block Editor</translation>
    </message>
    <message>
        <source>PLC设置</source>
        <translation>PLC Settings</translation>
    </message>
    <message>
        <source>梯形图/指令表显示切换</source>
        <translation>Ladder/Instruction List</translation>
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
        <translation>Comment Edit Mode</translation>
    </message>
    <message>
        <source>运算结果取反</source>
        <translation>Invert Result</translation>
    </message>
    <message>
        <source>立即常开</source>
        <translation>Immediate Normally Open</translation>
    </message>
    <message>
        <source>立即常闭</source>
        <translation>Immediate Normally Closed</translation>
    </message>
    <message>
        <source>鼠标</source>
        <translation>Mouse</translation>
    </message>
    <message>
        <source>生成指令表</source>
        <translation>Convert to Instruction List</translation>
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
        <translation>Immediate Output Coil</translation>
    </message>
    <message>
        <source>更改PLC状态</source>
        <translation>Change PLC State</translation>
    </message>
    <message>
        <source>指令窗口</source>
        <translation>Instruction List Window</translation>
    </message>
    <message>
        <source>梯形图窗口</source>
        <translation>Ladder Window</translation>
    </message>
    <message>
        <source>指令比较窗口</source>
        <translation>Instruction Compare Window</translation>
    </message>
    <message>
        <source>软元件使用列表</source>
        <translation>Element Use List</translation>
    </message>
    <message>
        <source>向前插入</source>
        <translation>Insert Before</translation>
    </message>
    <message>
        <source>向后插入</source>
        <translation>Insert After</translation>
    </message>
    <message>
        <source>末尾追加</source>
        <translation>Append</translation>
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
        <translation>Monitor Write Mode</translation>
    </message>
    <message>
        <source>行插入</source>
        <translation>Insert Row</translation>
    </message>
    <message>
        <source>网络插入</source>
        <translation>Insert Network</translation>
    </message>
    <message>
        <source>网络删除</source>
        <translation>Delete Network</translation>
    </message>
    <message>
        <source>网络查找</source>
        <translation>Find Network</translation>
    </message>
    <message>
        <source>元件注释</source>
        <translation>Element Comments</translation>
    </message>
    <message>
        <source>软元件初始化</source>
        <translation>Element Initialization</translation>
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
        <translation>Edit(&amp;E)</translation>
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
        <translation>PLC User Data</translation>
    </message>
    <message>
        <source>工具(&amp;T)</source>
        <translation>Tools(&amp;T)</translation>
    </message>
    <message>
        <source>ROM传送</source>
        <translation>ROM Transmit</translation>
    </message>
    <message>
        <source>语言(&amp;L)</source>
        <translation>Language(&amp;L)</translation>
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
        <translation>Ladder Toolbar</translation>
    </message>
    <message>
        <source>程序工具栏</source>
        <translation>Program Toolbar</translation>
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
        <translation>Redo the undone operation</translation>
    </message>
    <message>
        <source>就绪</source>
        <translation>Ready</translation>
    </message>
    <message>
        <source>指令表</source>
        <translation>Instruction list</translation>
    </message>
    <message>
        <source>程序名称错误！无法生成树形目录！</source>
        <translation>Invalid program name; the project tree cannot be built!</translation>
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
        <translation>Element Initialization</translation>
    </message>
    <message>
        <source>元件注释表</source>
        <comment>project tree</comment>
        <translation>Element Comments</translation>
    </message>
    <message>
        <source>元件使用表</source>
        <comment>project tree</comment>
        <translation>Element Use List</translation>
    </message>
    <message>
        <source>ModBus主站表格</source>
        <comment>project tree</comment>
        <translation>Modbus master table</translation>
    </message>
    <message>
        <source>指令</source>
        <comment>project tree</comment>
        <translation>Instructions</translation>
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
        <translation>Conversion</translation>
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
        <translation>Floating-point arithmetic</translation>
    </message>
    <message>
        <source>整数计算</source>
        <comment>project tree</comment>
        <translation>Integer arithmetic</translation>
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
        <translation>Shift and rotate</translation>
    </message>
    <message>
        <source>中断指令</source>
        <comment>project tree</comment>
        <translation>Interrupt</translation>
    </message>
    <message>
        <source>实时时钟</source>
        <comment>project tree</comment>
        <translation>Real-time clock</translation>
    </message>
    <message>
        <source>通信指令</source>
        <comment>project tree</comment>
        <translation>Communication</translation>
    </message>
    <message>
        <source>TORVANE Developer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>脉冲配置(&amp;P)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+N</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>剪切(&amp;X)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>剪切</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+X</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+C</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>粘贴(&amp;V)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>粘贴</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+V</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+F</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+U</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+D</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F8</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F9</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F10</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shift+F9</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shift+F10</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F6</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F12</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F7</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shift+F2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shift+F3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shift+F5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shift+F6</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shift+F8</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>工程管理窗口</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>函数功能块编辑</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>功能块编译信息</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>脉冲平面</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>图形导入</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>图形转换</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>查看扩展模块</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>addrcheck.dll文件未找到！</source>
        <translation>addrcheck.dll not found!</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>请先关闭监视模式！</source>
        <translation>Leave monitor mode first!</translation>
    </message>
    <message>
        <source>清除报警</source>
        <translation>Clear error</translation>
    </message>
    <message>
        <source>参数错误</source>
        <translation>Parameter error</translation>
    </message>
    <message>
        <source>开路错误或混连错误</source>
        <translation>Open circuit or mixed connection</translation>
    </message>
    <message>
        <source>短路错误</source>
        <translation>Short circuit</translation>
    </message>
    <message>
        <source>FOR_NEXT配对错误</source>
        <translation>FOR/NEXT mismatch</translation>
    </message>
    <message>
        <source>循环层数超限</source>
        <translation>Too many nested loops</translation>
    </message>
    <message>
        <source>程序内标签个数超限</source>
        <translation>Too many labels in the program</translation>
    </message>
    <message>
        <source>该机型不支持的指令</source>
        <translation>Instruction not supported by this model</translation>
    </message>
    <message>
        <source>同一编号定时器多次使用</source>
        <translation>Timer used more than once</translation>
    </message>
    <message>
        <source>同一编号计数器多次使用</source>
        <translation>Counter used more than once</translation>
    </message>
    <message>
        <source>程序控制指令与其他输出指令不能在同一网络中使用</source>
        <translation>A program control instruction cannot share a network with other outputs</translation>
    </message>
    <message>
        <source>指令对应表格内容为空</source>
        <translation>The instruction&apos;s table is empty</translation>
    </message>
    <message>
        <source>顺控指令使用配对错误</source>
        <translation>Step instructions do not pair up</translation>
    </message>
    <message>
        <source>未知错误</source>
        <translation>Unknown error</translation>
    </message>
    <message>
        <source>,不能转换光标处内容！</source>
        <translation>; the rung at the cursor cannot be converted!</translation>
    </message>
    <message>
        <source>转换文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>*.dxf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>打开文件失败</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>监视模式,不可进行此操作</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>监视模式下不可进行梯形图编译</source>
        <translation>The ladder cannot be compiled in monitor mode</translation>
    </message>
    <message>
        <source>:/icon/撤销.ico</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>:/icon/恢复.ico</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>函数功能块编译信息</source>
        <translation>Function block build messages</translation>
    </message>
    <message>
        <source>/***************************** 
 FunctionName:%2 
 Version: 
 Author: 
 time:%1 
*****************************/ 
void Fun</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>打开文件</source>
        <translation>Open file</translation>
    </message>
    <message>
        <source>读取文件</source>
        <translation>Load file</translation>
    </message>
    <message>
        <source>无法读取文件%1:
%2.</source>
        <translation>Cannot load file %1:
%2.</translation>
    </message>
    <message>
        <source>工程</source>
        <translation>Project</translation>
    </message>
    <message>
        <source>此文件不是本软件导出文件.</source>
        <translation>This file was not exported by this program.</translation>
    </message>
    <message>
        <source>与“%1”函数重名,无法导入!</source>
        <translation>A function block named &quot;%1&quot; exists already; cannot import!</translation>
    </message>
    <message>
        <source>修改函数名称</source>
        <translation>Rename function block</translation>
    </message>
    <message>
        <source>删除函数功能块</source>
        <translation>Delete function block</translation>
    </message>
    <message>
        <source>库函数名称不可修改</source>
        <translation>A library function cannot be renamed</translation>
    </message>
    <message>
        <source>文件名无效</source>
        <translation>Invalid file name</translation>
    </message>
    <message>
        <source>导出文件</source>
        <translation>Export file</translation>
    </message>
    <message>
        <source>文件已经存在，是否要覆盖</source>
        <translation>The file exists. Overwrite it?</translation>
    </message>
    <message>
        <source>删除表格</source>
        <translation>Delete table</translation>
    </message>
    <message>
        <source>表格属性</source>
        <translation>Table properties</translation>
    </message>
    <message>
        <source>您确定删除该表格？</source>
        <translation>Delete this table?</translation>
    </message>
    <message>
        <source>表格个数已达上限！</source>
        <translation>The maximum number of tables is reached!</translation>
    </message>
    <message>
        <source>PID子程序不可设置属性</source>
        <translation>A PID subroutine has no properties</translation>
    </message>
    <message>
        <source>您确定删除程序 %1 ？</source>
        <translation>Delete program %1?</translation>
    </message>
    <message>
        <source>程序个数已达上限！</source>
        <translation>The maximum number of programs is reached!</translation>
    </message>
    <message>
        <source>工程管理</source>
        <translation>Project</translation>
    </message>
    <message>
        <source>创建工程失败！</source>
        <translation>Cannot create the project!</translation>
    </message>
    <message>
        <source>该程序有密码保护，请先到程序属性页面解锁之后再操作！</source>
        <translation>The program is password protected; unlock it in its properties first!</translation>
    </message>
    <message>
        <source>保存文件</source>
        <translation>Save file</translation>
    </message>
    <message>
        <source>无法保存文件 %1:
 %2</source>
        <translation>Cannot save file %1:
 %2</translation>
    </message>
    <message>
        <source>写入失败</source>
        <translation>Write failed</translation>
    </message>
    <message>
        <source>工程%1未保存，是否保存</source>
        <translation>Project %1 is not saved. Save it?</translation>
    </message>
    <message>
        <source>这个文件不是工程文件.</source>
        <translation>This file is not a project file.</translation>
    </message>
    <message>
        <source>工程项目</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>添加PID程序</source>
        <translation>Add PID program</translation>
    </message>
    <message>
        <source>删除程序</source>
        <translation>Delete program</translation>
    </message>
    <message>
        <source>属性</source>
        <translation>Properties</translation>
    </message>
    <message>
        <source>添加表格</source>
        <translation>Add table</translation>
    </message>
    <message>
        <source>添加函数功能块</source>
        <translation>Add function block</translation>
    </message>
    <message>
        <source>添加库函数</source>
        <translation>Add library function</translation>
    </message>
    <message>
        <source>导出当前函数</source>
        <translation>Export this function block</translation>
    </message>
    <message>
        <source>导出全部函数</source>
        <translation>Export all function blocks</translation>
    </message>
    <message>
        <source>&amp;%1 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>打开失败</source>
        <translation> cannot be opened</translation>
    </message>
    <message>
        <source> 打开失败</source>
        <translation> cannot be opened</translation>
    </message>
    <message numerus="yes">
        <source>数据区大小为: %n  个字节     </source>
        <translation>
            <numerusform>Program size: %n byte</numerusform>
            <numerusform>Program size: %n bytes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>注释区大小为: %n  个字节     </source>
        <translation>
            <numerusform>Comment size: %n byte</numerusform>
            <numerusform>Comment size: %n bytes</numerusform>
        </translation>
    </message>
    <message>
        <source>用户程序大小超出限制！</source>
        <translation>The user program is too large!</translation>
    </message>
    <message>
        <source>注释文件大小超出限制！</source>
        <translation>The comments are too large!</translation>
    </message>
    <message>
        <source>编译成功</source>
        <translation>Compiled successfully</translation>
    </message>
    <message>
        <source>通信线程正在运行</source>
        <translation>The communication thread is running</translation>
    </message>
    <message>
        <source>偏移地址越界,通信中断</source>
        <translation>Offset address out of range; communication stopped</translation>
    </message>
    <message>
        <source>读取地址,类型错误</source>
        <translation>Wrong address type for reading</translation>
    </message>
    <message>
        <source>通信中断！</source>
        <translation>Communication interrupted!</translation>
    </message>
    <message>
        <source>通信中断,是否重新连接？</source>
        <translation>Communication interrupted. Reconnect?</translation>
    </message>
    <message>
        <source>梯形图监控模式下无法上载，请先切换到编辑模式！</source>
        <translation>Cannot upload while the ladder is monitored; switch to edit mode first!</translation>
    </message>
    <message>
        <source>梯形图监控模式下无法下载，请先切换到编辑模式！</source>
        <translation>Cannot download while the ladder is monitored; switch to edit mode first!</translation>
    </message>
    <message>
        <source>梯形图监控模式下无法修改PLC状态，请先切换到编辑模式！</source>
        <translation>Cannot change the PLC state while the ladder is monitored; switch to edit mode first!</translation>
    </message>
    <message>
        <source>新建工程</source>
        <comment>window title</comment>
        <translation>New project</translation>
    </message>
    <message>
        <source>另存为</source>
        <comment>window title</comment>
        <translation>Save as</translation>
    </message>
    <message>
        <source>打开工程</source>
        <comment>window title</comment>
        <translation>Open project</translation>
    </message>
    <message>
        <source>PLC校验</source>
        <comment>window title</comment>
        <translation>PLC check</translation>
    </message>
    <message>
        <source>软元件监视</source>
        <comment>window title</comment>
        <translation>Element monitor</translation>
    </message>
    <message>
        <source>软元件查找/替换</source>
        <comment>window title</comment>
        <translation>Find/replace element</translation>
    </message>
    <message>
        <source>触点线圈查找</source>
        <comment>window title</comment>
        <translation>Find contact/coil</translation>
    </message>
    <message>
        <source>触点线圈使用列表</source>
        <comment>window title</comment>
        <translation>Contact/coil use list</translation>
    </message>
    <message>
        <source>指令替换</source>
        <comment>window title</comment>
        <translation>Replace instruction</translation>
    </message>
    <message>
        <source>注释查找</source>
        <comment>window title</comment>
        <translation>Find comment</translation>
    </message>
</context>
<context>
    <name>PolylineWindowCommon</name>
    <message>
        <source>平面系统_1</source>
        <translation>Plane 1</translation>
    </message>
    <message>
        <source>平面系统_2</source>
        <translation>Plane 2</translation>
    </message>
    <message>
        <source>平面系统_3</source>
        <translation>Plane 3</translation>
    </message>
    <message>
        <source>平面系统_4</source>
        <translation>Plane 4</translation>
    </message>
    <message>
        <source>平面系统_5</source>
        <translation>Plane 5</translation>
    </message>
    <message>
        <source>系统单位:</source>
        <translation>Unit:</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>Help</translation>
    </message>
</context>
<context>
    <name>PromptService</name>
    <message>
        <source>TORVANE Developer</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QANALOGSETTING</name>
    <message>
        <source>输入</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>启用</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>模式：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>K型热电偶</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>平均采样次数：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>采样当前值：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数字量范围：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>输出</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>输出缓存地址：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>热电偶</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PT100</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0-10V</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>范围输入有误,最大值需大于最小值！</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QAbaot</name>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>关于 TORVANE Developer</source>
        <translation>About TORVANE Developer</translation>
    </message>
</context>
<context>
    <name>QCODETABLE</name>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>添加变量</source>
        <translation>Add variables</translation>
    </message>
    <message>
        <source>添加变量个数：</source>
        <translation>Number to add:</translation>
    </message>
    <message>
        <source>变量表</source>
        <translation>Variable table</translation>
    </message>
    <message>
        <source>插入</source>
        <translation>Insert</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>全部删除</source>
        <translation>Delete all</translation>
    </message>
    <message>
        <source>变量名</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>地址</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>数据类型</source>
        <translation>Data type</translation>
    </message>
    <message>
        <source>注释</source>
        <translation>Comment</translation>
    </message>
    <message>
        <source>32位整数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>16位整数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>超出最大可添加数(总数0-1000)</source>
        <translation>Too many variables (at most 1000 in all)</translation>
    </message>
    <message>
        <source>变量名不能为空</source>
        <translation>The name cannot be empty</translation>
    </message>
    <message>
        <source>变量名中不能有空格</source>
        <translation>The name cannot contain spaces</translation>
    </message>
    <message>
        <source>变量名不可与PLC寄存器地址相同</source>
        <translation>The name cannot be a PLC operand</translation>
    </message>
    <message>
        <source>存在重复变量名</source>
        <translation>Duplicate variable name</translation>
    </message>
    <message>
        <source>地址不能为空</source>
        <translation>The address cannot be empty</translation>
    </message>
    <message>
        <source>寄存器设置错误</source>
        <translation>Invalid register</translation>
    </message>
    <message>
        <source>变量与指令参数不匹配</source>
        <translation>The variable does not fit the instruction&apos;s operand</translation>
    </message>
</context>
<context>
    <name>QCOMMUNICATIONSETTING</name>
    <message>
        <source>波特率：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据位：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>停止位：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校验码：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>缓冲位：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>站号设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>超时时间</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通信协议</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MODBUS 主站</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MODBUS 从站</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>自由口通信</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>默认值</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>COM1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>COM2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设置默认值</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>是否恢复默认值？</source>
        <translation type="unfinished"></translation>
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
        <translation>Auto detect</translation>
    </message>
    <message>
        <source>手动配置</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>连接方式</source>
        <translation>Connection</translation>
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
        <translation>PLC check</translation>
    </message>
    <message>
        <source>通信错误，请检查硬件连接是否正确！</source>
        <translation>Communication error; check the cable and the connection!</translation>
    </message>
    <message>
        <source>上下位工程一致！</source>
        <translation>The PLC holds the project&apos;s program!</translation>
    </message>
    <message>
        <source>上下位工程有可能不一致，是否继续比较？</source>
        <translation>The PLC&apos;s program may differ from the project&apos;s. Compare them?</translation>
    </message>
    <message>
        <source>正在上载指令文件！</source>
        <translation>Uploading the program!</translation>
    </message>
    <message>
        <source>正在上载数据……</source>
        <translation>Uploading...</translation>
    </message>
    <message>
        <source>上载比较数据失败！</source>
        <translation>Cannot upload the program to compare!</translation>
    </message>
    <message>
        <source>上载数据完毕！</source>
        <translation>Upload done!</translation>
    </message>
    <message>
        <source>上载文件信息错误！</source>
        <translation>The uploaded data is faulty!</translation>
    </message>
    <message>
        <source>success</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QColorSettingDlg</name>
    <message>
        <source>系统设置</source>
        <translation>System settings</translation>
    </message>
    <message>
        <source>字体设置</source>
        <translation>Fonts</translation>
    </message>
    <message>
        <source>监视模式颜色设定</source>
        <translation>Monitor mode colours</translation>
    </message>
    <message>
        <source>变量/数据颜色：</source>
        <translation>Operand/value:</translation>
    </message>
    <message>
        <source>编辑模式颜色设定</source>
        <translation>Edit mode colours</translation>
    </message>
    <message>
        <source>变量颜色：</source>
        <translation>Operand:</translation>
    </message>
    <message>
        <source>变量字体设定</source>
        <translation>Operand font</translation>
    </message>
    <message>
        <source>字体样式：</source>
        <translation>Font:</translation>
    </message>
    <message>
        <source>字体大小：</source>
        <translation>Size:</translation>
    </message>
    <message>
        <source>缩放比例：</source>
        <translation>Zoom:</translation>
    </message>
    <message>
        <source>注释字体设定</source>
        <translation>Comment font</translation>
    </message>
    <message>
        <source>注释颜色：</source>
        <translation>Comment:</translation>
    </message>
    <message>
        <source>梯形图背景色设定</source>
        <translation>Ladder background</translation>
    </message>
    <message>
        <source>颜色：</source>
        <translation>Colour:</translation>
    </message>
    <message>
        <source>其他设置</source>
        <translation>Other settings</translation>
    </message>
    <message>
        <source>注释编辑设置</source>
        <translation>Comment editing</translation>
    </message>
    <message>
        <source>编辑模式下进行注释编辑</source>
        <translation>Edit comments in edit mode</translation>
    </message>
    <message>
        <source>定时保存设置</source>
        <translation>Auto-save</translation>
    </message>
    <message>
        <source>定时保存</source>
        <translation>Save every</translation>
    </message>
    <message>
        <source>分钟</source>
        <translation>min</translation>
    </message>
    <message>
        <source>工程信息显示设置</source>
        <translation>Project information</translation>
    </message>
    <message>
        <source>显示工程信息</source>
        <translation>Show project information</translation>
    </message>
    <message>
        <source>默认值</source>
        <translation>Defaults</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>%1 未安装，使用 %2</source>
        <translation>%1 is not installed; %2 is used instead</translation>
    </message>
</context>
<context>
    <name>QCommTestDlg</name>
    <message>
        <source>通信参数</source>
        <translation>Communication parameters</translation>
    </message>
    <message>
        <source>PC串口：</source>
        <translation>PC port:</translation>
    </message>
    <message>
        <source>波特率：</source>
        <translation>Baud rate:</translation>
    </message>
    <message>
        <source>数据位：</source>
        <translation>Data bits:</translation>
    </message>
    <message>
        <source>停止位：</source>
        <translation>Stop bits:</translation>
    </message>
    <message>
        <source>校验码：</source>
        <translation>Parity:</translation>
    </message>
    <message>
        <source>超时时间：</source>
        <translation>Time-out:</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>通信参数设置</source>
        <translation>Communication settings</translation>
    </message>
</context>
<context>
    <name>QDateMerge</name>
    <message>
        <source>数据合并</source>
        <translation>Data merge</translation>
    </message>
    <message>
        <source>合并源数据名</source>
        <translation>Source data</translation>
    </message>
    <message>
        <source>合并目标数据源</source>
        <translation>Target data</translation>
    </message>
    <message>
        <source>程序</source>
        <translation>Program</translation>
    </message>
    <message>
        <source>注释数据</source>
        <translation>Comments</translation>
    </message>
    <message>
        <source>驱动器/路径</source>
        <translation>Drive/path</translation>
    </message>
    <message>
        <source>浏览</source>
        <translation>Browse</translation>
    </message>
    <message>
        <source>工程名</source>
        <translation>Project name</translation>
    </message>
    <message>
        <source>选择 -&gt;</source>
        <translation>Select -&gt;</translation>
    </message>
    <message>
        <source>选择所有 -&gt;</source>
        <translation>Select all -&gt;</translation>
    </message>
    <message>
        <source>&lt;- 取消选择</source>
        <translation>&lt;- Deselect</translation>
    </message>
    <message>
        <source>&lt;- 取消所有选择</source>
        <translation>&lt;- Deselect all</translation>
    </message>
    <message>
        <source>数据名</source>
        <translation>Data name</translation>
    </message>
    <message>
        <source>合并范围设置</source>
        <translation>Merge range</translation>
    </message>
    <message>
        <source>合并选项...</source>
        <translation>Merge options...</translation>
    </message>
    <message>
        <source>执行</source>
        <translation>Execute</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>QDownLoadDlg</name>
    <message>
        <source>用户程序大小超出限制！</source>
        <translation>The user program is too large!</translation>
    </message>
    <message>
        <source>注释文件大小超出限制！</source>
        <translation>The comments are too large!</translation>
    </message>
    <message>
        <source>正在下载指令文件……</source>
        <translation>Downloading the program...</translation>
    </message>
    <message>
        <source>正在下载表格配置文件……</source>
        <translation>Downloading the table settings...</translation>
    </message>
    <message>
        <source>正在下载脉冲配置表格……</source>
        <translation>Downloading the pulse tables...</translation>
    </message>
    <message>
        <source>正在下载脉冲导入文件……</source>
        <translation>Downloading the imported graphics...</translation>
    </message>
    <message>
        <source>正在下载宏指令文件……</source>
        <translation>Downloading the function blocks...</translation>
    </message>
    <message>
        <source>正在下载注释文件……</source>
        <translation>Downloading the comments...</translation>
    </message>
    <message>
        <source>正在下载软元件初始化信息……</source>
        <translation>Downloading the initial values...</translation>
    </message>
    <message>
        <source>正在下载配置文件……</source>
        <translation>Downloading the configuration...</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>通信线程正在运行</source>
        <translation>The communication thread is running</translation>
    </message>
    <message>
        <source>工程中使用到当前底层不支持的操作数,请更新底层</source>
        <translation>The project uses operands the PLC firmware does not support; update the firmware</translation>
    </message>
    <message>
        <source>当前底层不支持 %1 指令,请更新底层</source>
        <translation>The PLC firmware does not support the %1 instruction; update the firmware</translation>
    </message>
    <message>
        <source>下载失败,当前PLC型号不支持 %1 指令</source>
        <translation>Download failed: this PLC model does not support the %1 instruction</translation>
    </message>
    <message>
        <source>当前底层不支持合成字,请更新底层</source>
        <translation>The PLC firmware does not support combined words; update the firmware</translation>
    </message>
    <message>
        <source>下载失败,当前PLC不支持下载导入图形</source>
        <translation>Download failed: this PLC does not accept imported graphics</translation>
    </message>
    <message>
        <source>错误类型%1</source>
        <translation>Error type %1</translation>
    </message>
    <message>
        <source>PLC下载</source>
        <translation>PLC download</translation>
    </message>
    <message>
        <source>连接方式</source>
        <translation>Connection</translation>
    </message>
    <message>
        <source>通信参数设置</source>
        <translation>Communication settings</translation>
    </message>
    <message>
        <source>自动检测</source>
        <translation>Auto detect</translation>
    </message>
    <message>
        <source>手动配置</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>通信测试</source>
        <translation>Test link</translation>
    </message>
    <message>
        <source>请选择要下载的数据</source>
        <translation>Data to download</translation>
    </message>
    <message>
        <source>程序</source>
        <translation>Program</translation>
    </message>
    <message>
        <source>注释</source>
        <translation>Comment</translation>
    </message>
    <message>
        <source>软元件表</source>
        <translation>Init. values</translation>
    </message>
    <message>
        <source>配置信息</source>
        <translation>Configuration</translation>
    </message>
    <message>
        <source>修改</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>下载进度</source>
        <translation>Progress</translation>
    </message>
    <message>
        <source>获取PLC版本</source>
        <translation>PLC version</translation>
    </message>
    <message>
        <source>开始下载</source>
        <translation>Download</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>success</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通信成功！</source>
        <translation>Communication OK!</translation>
    </message>
    <message>
        <source>WORK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>STOP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TRUE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>密码正确</source>
        <translation>Password correct</translation>
    </message>
    <message>
        <source>FALSE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>密码输入错误！</source>
        <translation>Wrong password!</translation>
    </message>
    <message>
        <source>当前PLC型号(%1)与工程型号不一致
<byte value="xd"/><byte value="xd"/>是否切换型号后继续下载?</source>
        <translation>The PLC model (%1) differs from the project&apos;s model.
Switch the project to it and go on with the download?</translation>
    </message>
    <message>
        <source>未找到该型号对应配置文件，请重新安装最新程序！</source>
        <translation>No configuration file for this model; install the latest version of the program!</translation>
    </message>
    <message>
        <source>正在编译函数功能块......</source>
        <translation>Building the function blocks...</translation>
    </message>
    <message>
        <source>请选择要下载的数据！</source>
        <translation>Select the data to download!</translation>
    </message>
    <message>
        <source>PLC正在运行状态，若继续下载
PLC将会被自动置为停止状态，是否继续？</source>
        <translation>The PLC is running. Downloading
stops it. Continue?</translation>
    </message>
    <message>
        <source>PLC底层版本(</source>
        <translation>PLC firmware version (</translation>
    </message>
    <message>
        <source>)过低,下载失败</source>
        <translation>) is too old; download failed</translation>
    </message>
    <message>
        <source>是否将PLC置为运行状态？</source>
        <translation>Set the PLC to RUN?</translation>
    </message>
    <message>
        <source>PLC底层版本号</source>
        <translation>PLC firmware version</translation>
    </message>
</context>
<context>
    <name>QEleMoniterAddEle</name>
    <message>
        <source>添加软元件</source>
        <translation>Add element</translation>
    </message>
    <message>
        <source>软元件地址</source>
        <translation>Element</translation>
    </message>
    <message>
        <source>数据类型：</source>
        <translation>Data type:</translation>
    </message>
    <message>
        <source>批量添加</source>
        <translation>Add several</translation>
    </message>
    <message>
        <source>添加个数：</source>
        <translation>Count:</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>文件损坏！请重新安装文件！</source>
        <translation>The file is damaged! Install it again!</translation>
    </message>
    <message>
        <source>地址输入错误！</source>
        <translation>Invalid address!</translation>
    </message>
    <message>
        <source>常量不可监视</source>
        <translation>A constant cannot be monitored</translation>
    </message>
    <message>
        <source>为保证刷新速度,请保证监视变量数不超过64个</source>
        <translation>Monitor at most 64 operands to keep the refresh fast</translation>
    </message>
    <message>
        <source>该软元件已添加！</source>
        <translation>This element is in the table already!</translation>
    </message>
    <message>
        <source>添加的变量超过该寄存器地址限制！</source>
        <translation>The operands would run past the end of the register range!</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>软元件信息</source>
        <translation>Element</translation>
    </message>
    <message>
        <source>寄存器名称  地址范围</source>
        <translation>Register  Address range</translation>
    </message>
    <message>
        <source>变量修改</source>
        <translation>Change operand</translation>
    </message>
</context>
<context>
    <name>QElemBatchReplaceDlg</name>
    <message>
        <source>软元件批量替换</source>
        <translation>Element batch replace</translation>
    </message>
    <message>
        <source>指定对象程序</source>
        <translation>Limit to program</translation>
    </message>
    <message>
        <source>执行</source>
        <translation>Execute</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>旧软元件</source>
        <translation>Old element</translation>
    </message>
    <message>
        <source>新软元件</source>
        <translation>New element</translation>
    </message>
    <message>
        <source>点数</source>
        <translation>Count</translation>
    </message>
    <message>
        <source>该程序有密码保护，请先到程序属性页面解锁之后再操作！</source>
        <translation>The program is password protected; unlock it in its properties first!</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>新元件设置错误</source>
        <translation>Invalid new element</translation>
    </message>
    <message>
        <source>旧元件设置错误</source>
        <translation>Invalid old element</translation>
    </message>
</context>
<context>
    <name>QElemEditDlg</name>
    <message>
        <source>输出频率(HZ):</source>
        <translation>Frequency (Hz):</translation>
    </message>
    <message>
        <source>输出脉冲Y:</source>
        <translation>Pulse output Y:</translation>
    </message>
    <message>
        <source>占空比(%):</source>
        <translation>Duty cycle (%):</translation>
    </message>
    <message>
        <source>输出脉冲数:</source>
        <translation>Pulse count:</translation>
    </message>
    <message>
        <source>脉冲参数地址:</source>
        <translation>Parameters:</translation>
    </message>
    <message>
        <source>加减速时间(ms):</source>
        <translation>Ramp time (ms):</translation>
    </message>
    <message>
        <source>方向Y:</source>
        <translation>Direction Y:</translation>
    </message>
    <message>
        <source>爬行速度:</source>
        <translation>Creep speed:</translation>
    </message>
    <message>
        <source>回归速度:</source>
        <translation>Return speed:</translation>
    </message>
    <message>
        <source>近点信号X:</source>
        <translation>Near-point input X:</translation>
    </message>
    <message>
        <source>脉冲输出数:</source>
        <translation>Pulse count:</translation>
    </message>
    <message>
        <source>输出频率:</source>
        <translation>Frequency:</translation>
    </message>
    <message>
        <source>输出方向Y:</source>
        <translation>Direction Y:</translation>
    </message>
    <message>
        <source>起始地址:</source>
        <translation>Start address:</translation>
    </message>
    <message>
        <source>平面编号:</source>
        <translation>Plane:</translation>
    </message>
    <message>
        <source>线段数量:</source>
        <translation>Segments:</translation>
    </message>
    <message>
        <source>图形名称:</source>
        <translation>Graphic:</translation>
    </message>
    <message>
        <source>输出脉冲:</source>
        <translation>Pulse output:</translation>
    </message>
    <message>
        <source>输出方向:</source>
        <translation>Direction:</translation>
    </message>
    <message>
        <source>点数:</source>
        <translation>Points:</translation>
    </message>
    <message>
        <source>比较指令</source>
        <translation>Comparison</translation>
    </message>
    <message>
        <source>输出线圈</source>
        <translation>Output coil</translation>
    </message>
    <message>
        <source>转换指令</source>
        <translation>Conversion</translation>
    </message>
    <message>
        <source>逻辑运算</source>
        <translation>Logic operation</translation>
    </message>
    <message>
        <source>传送指令</source>
        <translation>Move</translation>
    </message>
    <message>
        <source>浮点数计算</source>
        <translation>Floating point</translation>
    </message>
    <message>
        <source>整数计算</source>
        <translation>Integer arithmetic</translation>
    </message>
    <message>
        <source>定时器</source>
        <translation>Timer</translation>
    </message>
    <message>
        <source>计数器</source>
        <translation>Counter</translation>
    </message>
    <message>
        <source>程序控制</source>
        <translation>Program control</translation>
    </message>
    <message>
        <source>移位指令</source>
        <translation>Shift</translation>
    </message>
    <message>
        <source>中断指令</source>
        <translation>Interrupt</translation>
    </message>
    <message>
        <source>实时时钟</source>
        <translation>Real-time clock</translation>
    </message>
    <message>
        <source>高速指令</source>
        <translation>High-speed counter</translation>
    </message>
    <message>
        <source>计数器:</source>
        <translation>Counter:</translation>
    </message>
    <message>
        <source>模式选择:</source>
        <translation>Mode:</translation>
    </message>
    <message>
        <source>触发方式:</source>
        <translation>Trigger:</translation>
    </message>
    <message>
        <source>目标值:</source>
        <translation>Target value:</translation>
    </message>
    <message>
        <source>辅助功能指令</source>
        <translation>Auxiliary function</translation>
    </message>
    <message>
        <source>变量修改</source>
        <translation>Change operand</translation>
    </message>
    <message>
        <source>注释编辑</source>
        <translation>Comment</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>子程序选择</source>
        <translation>Subroutine</translation>
    </message>
    <message>
        <source>中断程序选择</source>
        <translation>Interrupt program</translation>
    </message>
    <message>
        <source>子程序选择有误！</source>
        <translation>Choose a subroutine!</translation>
    </message>
    <message>
        <source>中断程序选择有误！</source>
        <translation>Choose an interrupt program!</translation>
    </message>
    <message>
        <source>地址输入错误！</source>
        <translation>Invalid address!</translation>
    </message>
    <message>
        <source> 处变量只能为如下：</source>
        <translation> takes only these operands: </translation>
    </message>
    <message>
        <source>,请在有效范围内输入</source>
        <translation>; enter a value within the range</translation>
    </message>
    <message>
        <source>设定值只能为正整数！</source>
        <translation>The set value must be a positive integer!</translation>
    </message>
    <message>
        <source>SV 处K的可输入范围为K0-K32767</source>
        <translation>SV takes K0 to K32767</translation>
    </message>
    <message>
        <source>SV 处H的可输入范围为H0x00-H0x7FFF</source>
        <translation>SV takes H0x00 to H0x7FFF</translation>
    </message>
    <message>
        <source>图形名称:</source>
        <comment>canvas</comment>
        <translation>Graphic:</translation>
    </message>
    <message>
        <source>输出频率(HZ):</source>
        <comment>canvas</comment>
        <translation>Freq:</translation>
    </message>
    <message>
        <source>输出脉冲Y:</source>
        <comment>canvas</comment>
        <translation>Pulse Y:</translation>
    </message>
    <message>
        <source>占空比(%):</source>
        <comment>canvas</comment>
        <translation>Duty %:</translation>
    </message>
    <message>
        <source>输出脉冲数:</source>
        <comment>canvas</comment>
        <translation>Pulses:</translation>
    </message>
    <message>
        <source>脉冲参数地址:</source>
        <comment>canvas</comment>
        <translation>Param:</translation>
    </message>
    <message>
        <source>加减速时间(ms):</source>
        <comment>canvas</comment>
        <translation>Ramp ms:</translation>
    </message>
    <message>
        <source>方向Y:</source>
        <comment>canvas</comment>
        <translation>Dir Y:</translation>
    </message>
    <message>
        <source>爬行速度:</source>
        <comment>canvas</comment>
        <translation>Creep:</translation>
    </message>
    <message>
        <source>回归速度:</source>
        <comment>canvas</comment>
        <translation>Speed:</translation>
    </message>
    <message>
        <source>近点信号X:</source>
        <comment>canvas</comment>
        <translation>Near X:</translation>
    </message>
    <message>
        <source>脉冲输出数:</source>
        <comment>canvas</comment>
        <translation>Pulses:</translation>
    </message>
    <message>
        <source>输出频率:</source>
        <comment>canvas</comment>
        <translation>Freq:</translation>
    </message>
    <message>
        <source>输出方向Y:</source>
        <comment>canvas</comment>
        <translation>Dir Y:</translation>
    </message>
    <message>
        <source>起始地址:</source>
        <comment>canvas</comment>
        <translation>Start:</translation>
    </message>
    <message>
        <source>平面编号:</source>
        <comment>canvas</comment>
        <translation>Plane:</translation>
    </message>
    <message>
        <source>线段数量:</source>
        <comment>canvas</comment>
        <translation>Segments:</translation>
    </message>
    <message>
        <source>输出脉冲:</source>
        <comment>canvas</comment>
        <translation>Pulse:</translation>
    </message>
    <message>
        <source>输出方向:</source>
        <comment>canvas</comment>
        <translation>Dir:</translation>
    </message>
    <message>
        <source>点数:</source>
        <comment>canvas</comment>
        <translation>Points:</translation>
    </message>
    <message>
        <source>计数器:</source>
        <comment>canvas</comment>
        <translation>C:</translation>
    </message>
    <message>
        <source>模式选择:</source>
        <comment>canvas</comment>
        <translation>Mode:</translation>
    </message>
    <message>
        <source>触发方式:</source>
        <comment>canvas</comment>
        <translation>Trigger:</translation>
    </message>
    <message>
        <source>目标值:</source>
        <comment>canvas</comment>
        <translation>Target:</translation>
    </message>
    <message>
        <source>NPS:</source>
        <comment>canvas</comment>
        <translation>Near X:</translation>
    </message>
    <message>
        <source>PLS:</source>
        <comment>canvas</comment>
        <translation>Pulse Y:</translation>
    </message>
    <message>
        <source>NPS:</source>
        <translation>Near-point input X:</translation>
    </message>
    <message>
        <source>PLS:</source>
        <translation>Pulse output Y:</translation>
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
        <translation>Element:</translation>
    </message>
    <message>
        <source>16位  整数</source>
        <translation>16-bit integer</translation>
    </message>
    <message>
        <source>32位  整数</source>
        <translation>32-bit integer</translation>
    </message>
    <message>
        <source>固定小数点</source>
        <translation>Fixed point</translation>
    </message>
    <message>
        <source>浮动小数点</source>
        <translation>Float</translation>
    </message>
    <message>
        <source>10进制</source>
        <translation>Decimal</translation>
    </message>
    <message>
        <source>16进制</source>
        <translation>Hexadecimal</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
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
        <translation>Enter a number after the register!</translation>
    </message>
    <message>
        <source>超出长度范围，请重新输入0-8000之间的长度！</source>
        <translation>Length out of range; enter a length from 0 to 8000!</translation>
    </message>
    <message>
        <source>输入不合法，请重新输入！</source>
        <translation>Invalid input; enter it again!</translation>
    </message>
    <message>
        <source>16位正整数</source>
        <translation>16-bit unsigned</translation>
    </message>
    <message>
        <source>32位正整数</source>
        <translation>32-bit unsigned</translation>
    </message>
    <message>
        <source>软元件长度0-8000：</source>
        <translation>Length 0-8000:</translation>
    </message>
</context>
<context>
    <name>QElemNoteEditdlg</name>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>注释字数超过范围，请重新输入！</source>
        <translation>The comment is too long; enter it again!</translation>
    </message>
    <message>
        <source>软元件注释输入</source>
        <translation>Element comments</translation>
    </message>
</context>
<context>
    <name>QElemUsedDlg</name>
    <message>
        <source>软元件使用列表</source>
        <translation>Element use list</translation>
    </message>
    <message>
        <source>范围指定</source>
        <translation>Range</translation>
    </message>
    <message>
        <source>全程序作为对象</source>
        <translation>All programs</translation>
    </message>
    <message>
        <source>指定对象程序</source>
        <translation>Program:</translation>
    </message>
    <message>
        <source>查找元件</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>地址输入错误！</source>
        <translation>Invalid address!</translation>
    </message>
    <message>
        <source>警告</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>元件未设置变量，请先设置变量！</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QElementFind</name>
    <message>
        <source>查找的选项</source>
        <translation>Find options</translation>
    </message>
    <message>
        <source>无</source>
        <translation>None</translation>
    </message>
    <message>
        <source>位</source>
        <translation>Bit</translation>
    </message>
    <message>
        <source>多字</source>
        <translation>Words</translation>
    </message>
    <message>
        <source>查找的方向</source>
        <translation>Search direction</translation>
    </message>
    <message>
        <source>从起始位置开始查找</source>
        <translation>From the start</translation>
    </message>
    <message>
        <source>从光标位置向下查找</source>
        <translation>Down from the cursor</translation>
    </message>
    <message>
        <source>从光标位置向上查找</source>
        <translation>Up from the cursor</translation>
    </message>
    <message>
        <source>元件名称:</source>
        <translation>Element:</translation>
    </message>
    <message>
        <source>查找下一个</source>
        <translation>Find next</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>软元件设置不正确</source>
        <translation>Invalid element</translation>
    </message>
</context>
<context>
    <name>QElementReplace</name>
    <message>
        <source>软元件替换</source>
        <translation>Replace element</translation>
    </message>
    <message>
        <source>查找的方向</source>
        <translation>Search direction</translation>
    </message>
    <message>
        <source>从起始位置开始查找</source>
        <translation>From the start</translation>
    </message>
    <message>
        <source>从光标位置开始向上</source>
        <translation>Up from the cursor</translation>
    </message>
    <message>
        <source>从光标位置开始向下</source>
        <translation>Down from the cursor</translation>
    </message>
    <message>
        <source>旧元件名称:</source>
        <translation>Old element:</translation>
    </message>
    <message>
        <source>新元件名称:</source>
        <translation>New element:</translation>
    </message>
    <message>
        <source>查找下一个</source>
        <translation>Find next</translation>
    </message>
    <message>
        <source>替换</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>全部替换</source>
        <translation>Replace all</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>替换点数：</source>
        <translation>Count:</translation>
    </message>
    <message>
        <source>指定程序对象</source>
        <translation>Limit to program</translation>
    </message>
    <message>
        <source>网络范围指定</source>
        <translation>Network range</translation>
    </message>
    <message>
        <source>查找/替换输出</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>软元件查找/替换</source>
        <translation>Find/replace element</translation>
    </message>
    <message>
        <source>该程序有密码保护，请先到程序属性页面解锁之后再操作！</source>
        <translation>The program is password protected; unlock it in its properties first!</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>指定网络错误</source>
        <translation>Invalid network range</translation>
    </message>
    <message>
        <source>替换元件设置错误</source>
        <translation>Invalid replacement element</translation>
    </message>
</context>
<context>
    <name>QElementUseList</name>
    <message>
        <source>查找软元件:</source>
        <translation>Element:</translation>
    </message>
    <message>
        <source>查找范围:</source>
        <translation>Range:</translation>
    </message>
    <message>
        <source>元件列表：</source>
        <translation>Uses:</translation>
    </message>
    <message>
        <source>块</source>
        <translation>Block</translation>
    </message>
    <message>
        <source>步</source>
        <translation>Step</translation>
    </message>
    <message>
        <source>顺控程序步</source>
        <translation>SFC step</translation>
    </message>
    <message>
        <source>指令</source>
        <translation>Instruction</translation>
    </message>
    <message>
        <source>位置</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>程序名</source>
        <translation>Program</translation>
    </message>
    <message>
        <source>查找选项</source>
        <translation>Find options</translation>
    </message>
    <message>
        <source>无</source>
        <translation>None</translation>
    </message>
    <message>
        <source>位</source>
        <translation>Bit</translation>
    </message>
    <message>
        <source>多个字</source>
        <translation>Words</translation>
    </message>
    <message>
        <source>对象</source>
        <translation>Show</translation>
    </message>
    <message>
        <source>标签显示</source>
        <translation>Labels</translation>
    </message>
    <message>
        <source>软元件显示</source>
        <translation>Elements</translation>
    </message>
    <message>
        <source>执行</source>
        <translation>Execute</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>注释：</source>
        <translation>Comment:</translation>
    </message>
</context>
<context>
    <name>QExportDlg</name>
    <message>
        <source>导出路径</source>
        <translation>Export path</translation>
    </message>
    <message>
        <source>选择导出路径：</source>
        <translation>Select the export path:</translation>
    </message>
    <message>
        <source>浏览...</source>
        <translation>Browse...</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>QFILTERINGSETTING</name>
    <message>
        <source>使用滤波</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>滤波时间：</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QFREEDOMEditDlg</name>
    <message>
        <source>通信命令</source>
        <translation>Free-port communication</translation>
    </message>
    <message>
        <source>通信口选择：</source>
        <translation>Port:</translation>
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
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>地址输入错误</source>
        <translation>Address input errors</translation>
    </message>
    <message>
        <source> 处变量只能为如下类型：</source>
        <translation> takes only these operands: </translation>
    </message>
    <message>
        <source>COM0(232)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>COM1(485)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QItemDelegate</name>
    <message>
        <source>16位整数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>16位正整数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>32位整数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>32位正整数</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QKEEPSETTING</name>
    <message>
        <source>数据区</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>起始地址</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>长度</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下载时不清除掉电保持数据</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>默认值</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>范围设置超过限定值！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>是否重置掉电保持区配置？</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QLDInputDlg</name>
    <message>
        <source>梯形图输入</source>
        <translation>Ladder input</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>TORVANE Developer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>参数配置文件未找到</source>
        <translation>The operand hint file was not found</translation>
    </message>
    <message>
        <source>参数配置文件无法打开</source>
        <translation>The operand hint file cannot be opened</translation>
    </message>
    <message>
        <source>注释编辑</source>
        <translation>Comment</translation>
    </message>
    <message>
        <source>软元件设置不正确!</source>
        <translation>Invalid element!</translation>
    </message>
    <message>
        <source>无法创建该图元！</source>
        <translation>This element cannot be made!</translation>
    </message>
    <message numerus="yes">
        <source>该命令需要提供%n个地址！</source>
        <translation>
            <numerusform>The instruction needs %n operand!</numerusform>
            <numerusform>The instruction needs %n operands!</numerusform>
        </translation>
    </message>
    <message>
        <source>库加载失败，请确认正确安装</source>
        <translation>The operand library is missing; check the installation</translation>
    </message>
    <message>
        <source>该命令第 %1 个参数有误，请确认后输入</source>
        <translation>Operand %1 of the instruction is invalid</translation>
    </message>
    <message>
        <source>该命令第 %1 个参数有误,其类型只能为 %2</source>
        <translation>Operand %1 of the instruction is invalid; it can only be %2</translation>
    </message>
    <message>
        <source>未找到该指令，请确认后输入！</source>
        <translation>Unknown instruction; check what you typed!</translation>
    </message>
    <message>
        <source>该命令第2个参数输入有误，请确认后再输入</source>
        <translation>The second operand of the instruction is invalid</translation>
    </message>
</context>
<context>
    <name>QLadFunctionDlg</name>
    <message>
        <source>功能对话框</source>
        <translation>Function</translation>
    </message>
    <message>
        <source>只可以输入整数！</source>
        <translation>Integers only!</translation>
    </message>
    <message>
        <source>地址只可以输入T；
数值范围为0~255！</source>
        <translation>The address must be a T;
values 0 to 255!</translation>
    </message>
    <message>
        <source>设定值：</source>
        <translation>Set value:</translation>
    </message>
    <message>
        <source>地  址：</source>
        <translation>Address:</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source> 请输入不超过255的数！</source>
        <translation> Enter a number up to 255!</translation>
    </message>
    <message>
        <source> 请为地址输入数字！</source>
        <translation> Enter a number for the address!</translation>
    </message>
</context>
<context>
    <name>QLadderMain</name>
    <message>
        <source>梯形图   MAIN</source>
        <translation>Ladder   MAIN</translation>
    </message>
</context>
<context>
    <name>QLibFunDlg</name>
    <message>
        <source>库函数</source>
        <translation>Library functions</translation>
    </message>
    <message>
        <source>函数名称：</source>
        <translation>Function name:</translation>
    </message>
    <message>
        <source>函数声明：</source>
        <translation>Function declaration:</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>CACI(圆面积的计算[整数])</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RPCI(圆周长的计算[整数])</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CRCC(CRC校验生成)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DDO(输入数据从大到小排序)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DSL(输入数据从小到大排序 )</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CACF(圆面积的计算[浮点数])</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RPCF(圆周长的计算[浮点数])</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PCI(求幂运算[整数])</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NL10(自然对数(以10为底数))</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NLO(自然对数(以e为底数))</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ASSH(已知三角形的两直角边求斜边)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FAAS(已知三角形一直角边和斜边求另一直角边)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QFI(二次函数[整数])</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DSF32(多个32位数据求和)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MULI(多个数据的乘积[整数])</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LFI(线性函数(整数))</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PCF(求幂运算[浮点数])</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FAC(阶乘求法)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ITF(反三角函数)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QEF(一元二次方程[浮点数])</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SUMI16(多个16位数据求和)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MULF(多个数据的乘积[浮点数])</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EIOF(一元一次方程[浮点数])</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QMacroEdit</name>
    <message>
        <source>bool(布尔型)</source>
        <translation>bool (Boolean)</translation>
    </message>
    <message>
        <source>int(16位整型)</source>
        <translation>int (16-bit integer)</translation>
    </message>
    <message>
        <source>unsigned int(16位正整数)</source>
        <translation>unsigned int (16-bit unsigned)</translation>
    </message>
    <message>
        <source>long int(32位整数)</source>
        <translation>long int (32-bit integer)</translation>
    </message>
    <message>
        <source>unsigned long int(32位正整数)</source>
        <translation>unsigned long int (32-bit unsigned)</translation>
    </message>
    <message>
        <source>float(浮点数)</source>
        <translation>float (floating point)</translation>
    </message>
    <message>
        <source>库函数</source>
        <translation>Library</translation>
    </message>
    <message>
        <source>编译</source>
        <translation>Build</translation>
    </message>
    <message>
        <source>编译信息</source>
        <translation>Messages</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>开始编译...</source>
        <translation>Building...</translation>
    </message>
    <message>
        <source>新建(单击右键)</source>
        <translation>New (right click)</translation>
    </message>
</context>
<context>
    <name>QMacroEditDlg</name>
    <message>
        <source>函数：</source>
        <translation>Function:</translation>
    </message>
    <message>
        <source>参数1：</source>
        <translation>Operand 1:</translation>
    </message>
    <message>
        <source>参数2：</source>
        <translation>Operand 2:</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>CALLM指令</source>
        <translation>CALLM instruction</translation>
    </message>
    <message>
        <source>地址输入错误！</source>
        <translation>Invalid address!</translation>
    </message>
    <message>
        <source> 处变量只能为如下：</source>
        <translation> takes only these operands: </translation>
    </message>
</context>
<context>
    <name>QMacroRename</name>
    <message>
        <source>函数名称修改</source>
        <translation>Rename function block</translation>
    </message>
    <message>
        <source>函数名称：</source>
        <translation>Function name:</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>函数名为空!</source>
        <translation>The function name is empty!</translation>
    </message>
    <message>
        <source>函数重名!</source>
        <translation>Duplicate function name!</translation>
    </message>
</context>
<context>
    <name>QModbusElemDlg</name>
    <message>
        <source>通信资料编辑</source>
        <translation>Command</translation>
    </message>
    <message>
        <source>从站站号：</source>
        <translation>Slave station:</translation>
    </message>
    <message>
        <source>  功能码：</source>
        <translation>Function code:</translation>
    </message>
    <message>
        <source>从站地址：</source>
        <translation>Slave register:</translation>
    </message>
    <message>
        <source>数据长度：</source>
        <translation>Data length:</translation>
    </message>
    <message>
        <source>主站地址：</source>
        <translation>Master element:</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>从站地址输入有误！</source>
        <translation>Invalid slave register!</translation>
    </message>
    <message>
        <source>数据长度输入有误！</source>
        <translation>Invalid data length!</translation>
    </message>
    <message>
        <source>主站地址输入错误！</source>
        <translation>Invalid master element!</translation>
    </message>
    <message>
        <source>请输入%1类型寄存器！</source>
        <translation>Enter a %1 register!</translation>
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
        <translation>Word/bit</translation>
    </message>
    <message>
        <source>0x01 (读位)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0x02 (读位)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0x03 (读字)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0x04 (读字)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0x05 (写位)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0x06 (写字)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0x0F (写多位)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0x10 (写多字)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>命令编辑</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QModbusOrderEditDlg</name>
    <message>
        <source>通信命令</source>
        <translation>Modbus master communication</translation>
    </message>
    <message>
        <source>通信口选择：</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>  表格选择：</source>
        <translation>Table:</translation>
    </message>
    <message>
        <source>  通信信息：</source>
        <translation>Data:</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Modbus表选择不正确</source>
        <translation>Choose a Modbus table</translation>
    </message>
    <message>
        <source>地址输入错误</source>
        <translation>Address input errors</translation>
    </message>
    <message>
        <source> 处变量只能为如下类型：</source>
        <translation> takes only these operands: </translation>
    </message>
    <message>
        <source>COM0(232)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>COM1(485)</source>
        <translation type="unfinished"></translation>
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
        <translation>Table comment</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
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
        <translation>The comment is too long!</translation>
    </message>
    <message>
        <source>ModBus表格</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QModbusTableEditDlg</name>
    <message>
        <source>从站站号</source>
        <translation>Slave station</translation>
    </message>
    <message>
        <source>功能码</source>
        <translation>Function code</translation>
    </message>
    <message>
        <source>数据长度</source>
        <translation>Data length</translation>
    </message>
    <message>
        <source>主站地址</source>
        <translation>Master element</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>插入</source>
        <translation>Insert</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>上移</source>
        <translation>Move up</translation>
    </message>
    <message>
        <source>下移</source>
        <translation>Move down</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>从站寄存器地址</source>
        <translation>Slave register</translation>
    </message>
    <message>
        <source>读线圈</source>
        <translation>Read coils</translation>
    </message>
    <message>
        <source>读离散量输入</source>
        <translation>Read discrete inputs</translation>
    </message>
    <message>
        <source>读保持寄存器</source>
        <translation>Read holding registers</translation>
    </message>
    <message>
        <source>读输入寄存器</source>
        <translation>Read input registers</translation>
    </message>
    <message>
        <source>写单个线圈</source>
        <translation>Write single coil</translation>
    </message>
    <message>
        <source>写单个寄存器</source>
        <translation>Write single register</translation>
    </message>
    <message>
        <source>写多个线圈</source>
        <translation>Write multiple coils</translation>
    </message>
    <message>
        <source>写多个寄存器</source>
        <translation>Write multiple registers</translation>
    </message>
    <message>
        <source>命令个数已达上限！</source>
        <translation>The maximum number of commands is reached!</translation>
    </message>
    <message>
        <source>ModBus表格编辑-[%1]</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QMonitorChangeValue</name>
    <message>
        <source>选择变量：</source>
        <translation>Operand:</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>强制ON</source>
        <translation>Force ON</translation>
    </message>
    <message>
        <source>强制OFF</source>
        <translation>Force OFF</translation>
    </message>
    <message>
        <source>16位整型</source>
        <translation>16-bit integer</translation>
    </message>
    <message>
        <source>16位正整数</source>
        <translation>16-bit unsigned</translation>
    </message>
    <message>
        <source>32位整型</source>
        <translation>32-bit integer</translation>
    </message>
    <message>
        <source>32位正整数</source>
        <translation>32-bit unsigned</translation>
    </message>
    <message>
        <source>32位浮点型</source>
        <translation>32-bit float</translation>
    </message>
    <message>
        <source>写入</source>
        <translation>Write</translation>
    </message>
    <message>
        <source>取消强制</source>
        <translation>Release</translation>
    </message>
    <message>
        <source>取消全部强制</source>
        <translation>Release all</translation>
    </message>
    <message>
        <source>变量值修改</source>
        <translation>Change value</translation>
    </message>
    <message>
        <source>写入ON</source>
        <translation>Set ON</translation>
    </message>
    <message>
        <source>写入OFF</source>
        <translation>Set OFF</translation>
    </message>
</context>
<context>
    <name>QNetSerchDlg</name>
    <message>
        <source>网络查找</source>
        <translation>Find network</translation>
    </message>
    <message>
        <source>网络 ID:</source>
        <translation>Network:</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>QNewProject</name>
    <message>
        <source>PLC型号:</source>
        <translation>PLC model:</translation>
    </message>
    <message>
        <source>工程名设定</source>
        <translation>Project name</translation>
    </message>
    <message>
        <source>设置工程名</source>
        <translation>Set the project name</translation>
    </message>
    <message>
        <source>文件名称:</source>
        <translation>File name:</translation>
    </message>
    <message>
        <source>浏览...</source>
        <translation>Browse...</translation>
    </message>
    <message>
        <source>存储路径:</source>
        <translation>Folder:</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-family:&apos;SimSun&apos;; font-size:9pt; color:#008000;&quot;&gt;文件名不能包含下列任意字符：&lt;/span&gt;&lt;/p&gt;&lt;p&gt;&lt;span style=&quot; font-family:&apos;SimSun&apos;; font-size:9pt; color:#008000;&quot;&gt;*?:&amp;lt;|&amp;gt;&amp;quot;\/&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>警告</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件名不能包含下列任意字符：*?:&lt;&gt;&quot;|\/</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件名称和存储路径不能为空</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>工程项目</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QNewSubProDlg</name>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>一般设置</source>
        <translation>General</translation>
    </message>
    <message>
        <source>程序名称：</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>程序编号：</source>
        <translation>Number:</translation>
    </message>
    <message>
        <source>程序保护</source>
        <translation>Protection</translation>
    </message>
    <message>
        <source>该处可选择使用密码保护，选择保护后无法查看和编辑程序</source>
        <translation>A protected program can be neither viewed nor edited</translation>
    </message>
    <message>
        <source>密码保护</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>密码：</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>使用密码保护</source>
        <translation>Protect with a password</translation>
    </message>
    <message>
        <source>确认：</source>
        <translation>Confirm:</translation>
    </message>
    <message>
        <source>程序解锁</source>
        <translation>Unlock</translation>
    </message>
    <message>
        <source>解锁</source>
        <translation>Unlock</translation>
    </message>
    <message>
        <source>程序属性</source>
        <translation>Program properties</translation>
    </message>
    <message>
        <source>密码只能为4字节数据！</source>
        <translation>The password must be 4 bytes!</translation>
    </message>
    <message>
        <source>两次输入密码不一致！请重新输入！</source>
        <translation>The passwords differ! Enter them again!</translation>
    </message>
    <message>
        <source>密码错误！</source>
        <translation>Wrong password!</translation>
    </message>
    <message>
        <source>密码锁已经解开！</source>
        <translation>The program is unlocked!</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>编号重复，请重新设置!</source>
        <translation>The number is in use; choose another!</translation>
    </message>
    <message>
        <source>主程序名称不能为空!</source>
        <translation>The main program needs a name!</translation>
    </message>
    <message>
        <source>子程序名称不能为空!</source>
        <translation>The subroutine needs a name!</translation>
    </message>
    <message>
        <source>中断子程序名称不能为空!</source>
        <translation>The interrupt program needs a name!</translation>
    </message>
    <message>
        <source>子程序名称重复,请重新命名!</source>
        <translation>The name is in use; choose another!</translation>
    </message>
    <message>
        <source>程序名称不能包含括号！</source>
        <translation>A program name cannot contain brackets!</translation>
    </message>
</context>
<context>
    <name>QNoteIntputDlg</name>
    <message>
        <source>注释输入</source>
        <translation>Comment</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>QNoteView</name>
    <message>
        <source>软元件注释</source>
        <translation>Element comments</translation>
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
        <translation>Export</translation>
    </message>
    <message>
        <source>全部清除</source>
        <translation>Clear all</translation>
    </message>
    <message>
        <source>软元件名称：</source>
        <translation>Element name:</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>元件,注释</source>
        <translation>Element,Comment</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>导出文件</source>
        <translation>Export file</translation>
    </message>
    <message>
        <source>文件已经存在，是否要覆盖</source>
        <translation>The file exists. Overwrite it?</translation>
    </message>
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
    <message>
        <source>Kelvoid5.0.chm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>未找到帮助文档！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>工程打开失败,是否新建工程？</source>
        <translation>The project cannot be opened. Create a new project?</translation>
    </message>
    <message>
        <source>导出文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>图形生成失败</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件已经存在，是否要覆盖</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Consolas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>宋体</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>系统使用寄存器(readonly)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>X%1滤波时间(0~32767ms)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Y%1原点回归加减速时间</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Y%1绝对,相对定位指令的加减速时间</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Y%1出错脉冲段编号(用于多段脉冲-readonly)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Y%1当前段脉冲(用于多段脉冲-readonly)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Y%1的32位脉冲累积计数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>中断定时器%1设定值,设定值范围1~32767ms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>扫描周期(readonly)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ERROR状态错误编号(readonly)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>越界操作码编号(readonly)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>高速计数器C25%1倍频设置(1-四倍频,0-一倍频)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Y%1是否忽略错误,继续发送脉冲,默认忽略为0;停止脉冲输出为1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Y%1检查每段用户设置脉冲个数和频率是否正确(readonly)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Y%1脉冲方向,正方向为1(readonly)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Y%1脉冲累积溢出标记,溢出为1(readonly)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Y%1脉冲正在输出(readonly)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>第一个扫描周期接通,接通一个扫描周期(readonly)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>程序运行时闭合(readonly)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>程序运行时断开(readonly)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RTC电池电压低(readonly)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DC24V故障(readonly)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IO配置错误(readonly)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PLC硬件错误(readonly)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>输出刷新错误(readonly)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>10ms时钟脉冲输出(readonly)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>100ms时钟脉冲输出(readonly)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1sec时钟脉冲输出(readonly)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1min时钟脉冲输出(readonly)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>非锁存区内存全部清除</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>锁存区内存全部清除</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>所有输出禁止</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>位移动指令方向指示(readonly)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>移位指令溢出位(readonly)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>移位指令零标志(readonly)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BCD转换错误标记(readonly)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>运算结果溢出(readonly)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>运算负结果(readonly)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>运算结果为零(readonly)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>除数为零(readonly)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>偏移地址越界(readonly)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>错误状态(readonly)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>运行状态(readonly)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>COM0正在发送(readonly)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>COM1正在发送(readonly)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>COM0正在接收(readonly)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>COM1正在接收(readonly)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>COM0发送完成</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>COM1发送完成</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>COM0接收完成</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>COM1接收完成</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>楷体</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network  </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Main</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>超出最大网络个数</source>
        <translation>Too many networks</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>操作数%1</source>
        <translation>Operand %1</translation>
    </message>
    <message>
        <source>触点指令</source>
        <translation>Contact</translation>
    </message>
    <message>
        <source>K0-K%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>M的有效范围为(0-8191)</source>
        <translation>M ranges from 0 to 8191</translation>
    </message>
    <message>
        <source>D的有效范围为(0-8191)</source>
        <translation>D ranges from 0 to 8191</translation>
    </message>
    <message>
        <source>S的有效范围为(0-999)</source>
        <translation>S ranges from 0 to 999</translation>
    </message>
    <message>
        <source>T的有效范围为(0-255)</source>
        <translation>T ranges from 0 to 255</translation>
    </message>
    <message>
        <source>C的有效范围为(0-255)</source>
        <translation>C ranges from 0 to 255</translation>
    </message>
    <message>
        <source>TV的有效范围为(0-255)</source>
        <translation>TV ranges from 0 to 255</translation>
    </message>
    <message>
        <source>CV的有效范围为(0-255)</source>
        <translation>CV ranges from 0 to 255</translation>
    </message>
    <message>
        <source>V的有效范围为(0-7)</source>
        <translation>V ranges from 0 to 7</translation>
    </message>
    <message>
        <source>Z的有效范围为(0-7)</source>
        <translation>Z ranges from 0 to 7</translation>
    </message>
    <message>
        <source>AI的有效范围为(0-31)</source>
        <translation>AI ranges from 0 to 31</translation>
    </message>
    <message>
        <source>AO的有效范围为(0-31)</source>
        <translation>AO ranges from 0 to 31</translation>
    </message>
    <message>
        <source>X的有效范围为(O0-O177)</source>
        <translation>X ranges from octal 0 to 177</translation>
    </message>
    <message>
        <source>Y的有效范围为(O0-O177)</source>
        <translation>Y ranges from octal 0 to 177</translation>
    </message>
    <message>
        <source>长度至少为两个</source>
        <translation>At least two characters</translation>
    </message>
    <message>
        <source>软元件设置有误</source>
        <translation>Invalid element</translation>
    </message>
    <message>
        <source>V的有效范围为0-7</source>
        <translation>V ranges from 0 to 7</translation>
    </message>
    <message>
        <source>Z的有效范围为0-7</source>
        <translation>Z ranges from 0 to 7</translation>
    </message>
    <message>
        <source>单字指令H可输入范围为0x0000-0xFFFF，双字指令H可输入范围为0x0000-0xFFFFFFFF</source>
        <translation>H takes 0x0000 to 0xFFFF in a word instruction, 0x0000 to 0xFFFFFFFF in a double-word instruction</translation>
    </message>
    <message>
        <source>单字指令H可输入范围为0x0000-0xFFFF，双字指令H可输入范围为0x00-0xFFFFFFFF</source>
        <translation>H takes 0x0000 to 0xFFFF in a word instruction, 0x00 to 0xFFFFFFFF in a double-word instruction</translation>
    </message>
    <message>
        <source>可输入范围为H0000-HFFFF</source>
        <translation>Range H0000 to HFFFF</translation>
    </message>
    <message>
        <source>可输入范围为H0000-HFFFFFFFF</source>
        <translation>Range H0000 to HFFFFFFFF</translation>
    </message>
    <message>
        <source>可输入范围为K0-K65535</source>
        <translation>Range K0 to K65535</translation>
    </message>
    <message>
        <source>可输入范围为K-32768-K32767</source>
        <translation>Range K-32768 to K32767</translation>
    </message>
    <message>
        <source>可输入范围为K-2147483648-K2147483647</source>
        <translation>Range K-2147483648 to K2147483647</translation>
    </message>
    <message>
        <source>可输入范围请查看帮助文档,根据不同型号进行设置</source>
        <translation>The range depends on the model; see the help</translation>
    </message>
    <message>
        <source>可输入范围为k0-k4294967295</source>
        <translation>Range k0 to k4294967295</translation>
    </message>
    <message>
        <source>可输入范围为k0-k65535</source>
        <translation>Range k0 to k65535</translation>
    </message>
    <message>
        <source>可输入范围为k0-k100</source>
        <translation>Range k0 to k100</translation>
    </message>
    <message>
        <source>可输入范围为K0-K100</source>
        <translation>Range K0 to K100</translation>
    </message>
    <message>
        <source>可输入范围为k-2147483648-k2147483647</source>
        <translation>Range k-2147483648 to k2147483647</translation>
    </message>
    <message>
        <source>可输入范围为K1-K1024</source>
        <translation>Range K1 to K1024</translation>
    </message>
    <message>
        <source>可输入范围为K1-K512</source>
        <translation>Range K1 to K512</translation>
    </message>
    <message>
        <source>可输入范围为K1-K32767</source>
        <translation>Range K1 to K32767</translation>
    </message>
    <message>
        <source>可输入范围为K0-K32767</source>
        <translation>Range K0 to K32767</translation>
    </message>
    <message>
        <source>
	且单字指令合成字应小于等于16位</source>
        <translation>
	and a combined word of a word instruction holds at most 16 bits</translation>
    </message>
    <message>
        <source>
	且双字指令合成字应小于等于32位</source>
        <translation>
	and a combined word of a double-word instruction holds at most 32 bits</translation>
    </message>
</context>
<context>
    <name>QOrderArea</name>
    <message>
        <source>Network  </source>
        <translation type="unfinished"></translation>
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
    <message>
        <source>(%1)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QOrderDialog</name>
    <message>
        <source>指令列表</source>
        <translation>Instruction list</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>软元件设置不正确</source>
        <translation>Invalid element</translation>
    </message>
</context>
<context>
    <name>QOrderFind</name>
    <message>
        <source>指令名称:</source>
        <translation>Instruction:</translation>
    </message>
    <message>
        <source>查找下一个</source>
        <translation>Find next</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>指令查找</source>
        <translation>Find instruction</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>指令名不能为空</source>
        <translation>Enter an instruction name</translation>
    </message>
</context>
<context>
    <name>QOrderReplace</name>
    <message>
        <source>旧指令名称:</source>
        <translation>Old instruction:</translation>
    </message>
    <message>
        <source>旧元件名称:</source>
        <translation>Old element:</translation>
    </message>
    <message>
        <source>新指令名称:</source>
        <translation>New instruction:</translation>
    </message>
    <message>
        <source>新元件名称:</source>
        <translation>New element:</translation>
    </message>
    <message>
        <source>查找的方向</source>
        <translation>Search direction</translation>
    </message>
    <message>
        <source>从起始位置开始查找</source>
        <translation>From the start</translation>
    </message>
    <message>
        <source>从光标位置向下查找</source>
        <translation>Down from the cursor</translation>
    </message>
    <message>
        <source>范围指定</source>
        <translation>Range</translation>
    </message>
    <message>
        <source>查找下一个</source>
        <translation>Find next</translation>
    </message>
    <message>
        <source>替换</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>全部替换</source>
        <translation>Replace all</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>QPLCSetting</name>
    <message>
        <source>PLC参数设置</source>
        <translation>PLC parameter settings</translation>
    </message>
    <message>
        <source>通信参数</source>
        <translation>Communication parameters</translation>
    </message>
    <message>
        <source>PLC站点：</source>
        <translation>PLC station:</translation>
    </message>
    <message>
        <source>通信超时时间：</source>
        <translation>Time-out:</translation>
    </message>
    <message>
        <source>数据位：</source>
        <translation>Data bits:</translation>
    </message>
    <message>
        <source>停止位：</source>
        <translation>Stop bits:</translation>
    </message>
    <message>
        <source>校验码：</source>
        <translation>Parity:</translation>
    </message>
    <message>
        <source>波特率：</source>
        <translation>Baud rate:</translation>
    </message>
    <message>
        <source>恢复默认设置</source>
        <translation>Defaults</translation>
    </message>
</context>
<context>
    <name>QPLCStatusChangeDlg</name>
    <message>
        <source>通信测试</source>
        <translation>Test link</translation>
    </message>
    <message>
        <source>通信参数设置</source>
        <translation>Communication parameters</translation>
    </message>
    <message>
        <source>自动检测</source>
        <translation>Auto detect</translation>
    </message>
    <message>
        <source>手动配置</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>连接方式</source>
        <translation>Connection</translation>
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
        <translation>OK</translation>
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
        <translation>The communication thread is running!</translation>
    </message>
    <message>
        <source>通信检测错误！</source>
        <translation>Communication test failed!</translation>
    </message>
    <message>
        <source>拨码开关处于OFF,无法置位</source>
        <translation>The RUN switch is off; the state cannot be set</translation>
    </message>
    <message>
        <source>更改PLC状态</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QPaintrArea</name>
    <message>
        <source>该元件不能放在此位置！</source>
        <translation>The element cannot be placed here!</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>无法完成检测,错误图元为空！</source>
        <translation>The check cannot finish: an element is missing!</translation>
    </message>
    <message>
        <source>待复制图元中包含PID功能块,不能复制!</source>
        <translation>The selection holds a PID box and cannot be copied!</translation>
    </message>
    <message>
        <source>元件不能放在该位置！</source>
        <translation>The element cannot be placed here!</translation>
    </message>
    <message>
        <source>超出粘贴范围，请重新选择！</source>
        <translation>The paste does not fit here; choose another place!</translation>
    </message>
    <message>
        <source>粘贴的位置不对，请重新选择网络区域！</source>
        <translation>Wrong place to paste; choose a network!</translation>
    </message>
    <message>
        <source>粘贴的位置不对，请选择网络区域！</source>
        <translation>Wrong place to paste; choose a network!</translation>
    </message>
    <message>
        <source>监视模式下不可执行此操作</source>
        <translation>Not possible in monitor mode</translation>
    </message>
    <message>
        <source>监视模式,不可进行此操作</source>
        <translation>Not possible in monitor mode</translation>
    </message>
    <message>
        <source>包含PID功能块,不能执行此操作!</source>
        <translation>Not possible on a PID box!</translation>
    </message>
    <message>
        <source>Brantwick</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有可供修改的地址！</source>
        <translation>Nothing to change!</translation>
    </message>
    <message>
        <source>网络注释输入</source>
        <translation>Network comment</translation>
    </message>
    <message>
        <source>程序注释输入</source>
        <translation>Program comment</translation>
    </message>
    <message>
        <source>图元复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>图元剪切</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>粘贴</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>图元删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>行删除</source>
        <translation>Delete Row</translation>
    </message>
    <message>
        <source>行插入</source>
        <translation>Insert Row</translation>
    </message>
    <message>
        <source>向前插入</source>
        <translation>Insert Before</translation>
    </message>
    <message>
        <source>向后插入</source>
        <translation>Insert After</translation>
    </message>
    <message>
        <source>末尾追加</source>
        <translation>Append</translation>
    </message>
    <message>
        <source>列插入</source>
        <translation>Insert Column</translation>
    </message>
    <message>
        <source>列删除</source>
        <translation>Delete Column</translation>
    </message>
    <message>
        <source>网络复制</source>
        <translation>Copy Network</translation>
    </message>
    <message>
        <source>网络删除</source>
        <translation>Delete Network</translation>
    </message>
    <message>
        <source>网络插入</source>
        <translation>Insert Network</translation>
    </message>
    <message>
        <source>注释显示</source>
        <translation>Show Comments</translation>
    </message>
    <message>
        <source>待复制图元中包含PID功能块,不能执行此操作!</source>
        <translation>Not possible: the selection holds a PID box!</translation>
    </message>
    <message>
        <source>元件设置不正确</source>
        <translation>Invalid element</translation>
    </message>
    <message>
        <source>请在有效范围内输入</source>
        <translation>Enter a value within the range</translation>
    </message>
    <message>
        <source>未查找到相应元件</source>
        <translation>Element not found</translation>
    </message>
    <message>
        <source>替换完毕</source>
        <translation>Replace done</translation>
    </message>
    <message>
        <source>查找完毕</source>
        <translation>Find done</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>输入指令错误</source>
        <translation>Invalid instruction</translation>
    </message>
    <message>
        <source>未找到元件</source>
        <translation>Element not found</translation>
    </message>
    <message>
        <source>查找结束</source>
        <translation>Find finished</translation>
    </message>
    <message>
        <source>该程序有密码保护，请先到程序属性页面解锁之后再操作！</source>
        <translation>The program is password protected; unlock it in its properties first!</translation>
    </message>
    <message>
        <source>新元件不符合指令操作数要求</source>
        <translation>The new element does not fit the instruction</translation>
    </message>
    <message>
        <source>16位计数器不可与32位计数器相互替换</source>
        <translation>16-bit and 32-bit counters cannot replace each other</translation>
    </message>
    <message>
        <source>查找元件设置不正确</source>
        <translation>Invalid element to find</translation>
    </message>
    <message>
        <source>替换元件设置不正确</source>
        <translation>Invalid replacement element</translation>
    </message>
    <message>
        <source>该替换元件无法替换,是否继续替换下一个？</source>
        <translation>This operand cannot be replaced. Go on with the next?</translation>
    </message>
</context>
<context>
    <name>QParameterCheck</name>
    <message>
        <source>参数检查</source>
        <translation>Parameter check</translation>
    </message>
    <message>
        <source>检查对象</source>
        <translation>Scope</translation>
    </message>
    <message>
        <source>PLC名</source>
        <translation>PLC name</translation>
    </message>
    <message>
        <source>PLC系统</source>
        <translation>PLC system</translation>
    </message>
    <message>
        <source>PLC文件</source>
        <translation>PLC file</translation>
    </message>
    <message>
        <source>软元件</source>
        <translation>Element</translation>
    </message>
    <message>
        <source>I/O分配</source>
        <translation>I/O assignment</translation>
    </message>
    <message>
        <source>串口通信</source>
        <translation>Serial port</translation>
    </message>
    <message>
        <source>操作设置</source>
        <translation>Operation</translation>
    </message>
    <message>
        <source>程序</source>
        <translation>Program</translation>
    </message>
    <message>
        <source>引导文件</source>
        <translation>Boot file</translation>
    </message>
    <message>
        <source>CC-Link设置</source>
        <translation>CC-Link</translation>
    </message>
    <message>
        <source>MELSECNET/以太网</source>
        <translation>MELSECNET/Ethernet</translation>
    </message>
    <message>
        <source>多CPU设置</source>
        <translation>Multiple CPU</translation>
    </message>
    <message>
        <source>冗余参数</source>
        <translation>Redundancy</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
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
        <translation>Communication</translation>
    </message>
    <message>
        <source>滤波设置</source>
        <translation>Input filter</translation>
    </message>
    <message>
        <source>保持区设置</source>
        <translation>Retentive areas</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>模拟量设置</source>
        <translation type="unfinished"></translation>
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
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>密码不能为空！</source>
        <translation>Password can not be empty!</translation>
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
        <translation>Addr.</translation>
    </message>
    <message>
        <source>参数</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>变量类型</source>
        <translation>Use</translation>
    </message>
    <message>
        <source>取值范围</source>
        <translation>Range</translation>
    </message>
    <message>
        <source>比例增益KP</source>
        <translation>Gain KP</translation>
    </message>
    <message>
        <source>积分时间TI（ms）</source>
        <translation>Integral TI (ms)</translation>
    </message>
    <message>
        <source>微分时间TD（ms）</source>
        <translation>Deriv. TD (ms)</translation>
    </message>
    <message>
        <source>PID控制死区</source>
        <translation>Dead band</translation>
    </message>
    <message>
        <source>采样时间(ms)</source>
        <translation>Sample time (ms)</translation>
    </message>
    <message>
        <source>给定值低限</source>
        <translation>SV low limit</translation>
    </message>
    <message>
        <source>给定值高限</source>
        <translation>SV high limit</translation>
    </message>
    <message>
        <source>方向设置</source>
        <translation>Direction</translation>
    </message>
    <message>
        <source>自整定状态</source>
        <translation>Auto-tuning</translation>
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
        <translation>In/Out</translation>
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
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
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
        <translation> takes only these operands: </translation>
    </message>
    <message>
        <source>地址检测错误，请更新相应文件！</source>
        <translation>Address check error, please update the corresponding file!</translation>
    </message>
</context>
<context>
    <name>QPidMonitorDlg</name>
    <message>
        <source>PID回路：</source>
        <translation>PID loop:</translation>
    </message>
    <message>
        <source>模式：</source>
        <translation>Mode:</translation>
    </message>
    <message>
        <source>手动模式</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>自动模式</source>
        <translation>Automatic</translation>
    </message>
    <message>
        <source>过程变量</source>
        <translation>Process variable</translation>
    </message>
    <message>
        <source>比例增益KP：</source>
        <translation>Gain KP:</translation>
    </message>
    <message>
        <source>积分时间TI(MS)：</source>
        <translation>Integral TI (ms):</translation>
    </message>
    <message>
        <source>微分时间TD(MS)：</source>
        <translation>Derivative TD (ms):</translation>
    </message>
    <message>
        <source>PID控制死区：</source>
        <translation>Dead band:</translation>
    </message>
    <message>
        <source>采样时间(MS)：</source>
        <translation>Sample time (ms):</translation>
    </message>
    <message>
        <source>给定值低限：</source>
        <translation>Set point low:</translation>
    </message>
    <message>
        <source>给定值高限：</source>
        <translation>Set point high:</translation>
    </message>
    <message>
        <source>方向设置：</source>
        <translation>Direction:</translation>
    </message>
    <message>
        <source>自整定状态：</source>
        <translation>Auto-tuning:</translation>
    </message>
    <message>
        <source>整定采样点数：</source>
        <translation>Tuning samples:</translation>
    </message>
    <message>
        <source>PID输出量：</source>
        <translation>PID output:</translation>
    </message>
    <message>
        <source>目标/测定值</source>
        <translation>Set point/process value</translation>
    </message>
    <message>
        <source>输出</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>输入</source>
        <translation>Input</translation>
    </message>
    <message>
        <source>读取PLC数据</source>
        <translation>Read from PLC</translation>
    </message>
    <message>
        <source>写入PLC数据</source>
        <translation>Write to PLC</translation>
    </message>
    <message>
        <source>查看曲线图</source>
        <translation>Show trend</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>PID指令监控</source>
        <translation>PID monitor</translation>
    </message>
    <message>
        <source>监视线程未启动，请先启动监视功能</source>
        <translation>Monitoring is not running; start monitor mode first</translation>
    </message>
    <message>
        <source>数值输入错误！</source>
        <translation>Invalid value!</translation>
    </message>
</context>
<context>
    <name>QPointFind</name>
    <message>
        <source>元件类型:</source>
        <translation>Type:</translation>
    </message>
    <message>
        <source>元件名称:</source>
        <translation>Element:</translation>
    </message>
    <message>
        <source>查找</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>QProgramCheck</name>
    <message>
        <source>程序检查</source>
        <translation>Program check</translation>
    </message>
    <message>
        <source>检查内容</source>
        <translation>Checks</translation>
    </message>
    <message>
        <source>梯形图检查</source>
        <translation>Ladder</translation>
    </message>
    <message>
        <source>软元件检查</source>
        <translation>Elements</translation>
    </message>
    <message>
        <source>多线圈检查</source>
        <translation>Double coils</translation>
    </message>
    <message>
        <source>指令检查</source>
        <translation>Instructions</translation>
    </message>
    <message>
        <source>一致性(成对)检查</source>
        <translation>Pairing</translation>
    </message>
    <message>
        <source>检查对象</source>
        <translation>Scope</translation>
    </message>
    <message>
        <source>全程序作为对象</source>
        <translation>All programs</translation>
    </message>
    <message>
        <source>当前的程序作为对象</source>
        <translation>Current program</translation>
    </message>
    <message>
        <source>执行</source>
        <translation>Execute</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>程序名</source>
        <translation>Program</translation>
    </message>
    <message>
        <source>行</source>
        <translation>Row</translation>
    </message>
    <message>
        <source>原因</source>
        <translation>Reason</translation>
    </message>
    <message>
        <source>    多输出线圈错误！</source>
        <translation>    Coil used more than once!</translation>
    </message>
    <message>
        <source>未选中检查项目！</source>
        <translation>Choose at least one check!</translation>
    </message>
    <message>
        <source>程序索引有错！</source>
        <translation>Wrong program index!</translation>
    </message>
</context>
<context>
    <name>QPuloutMonitorDlg</name>
    <message>
        <source>输出频率：</source>
        <translation>Frequency:</translation>
    </message>
    <message>
        <source>输出脉冲数:</source>
        <translation>Pulse count:</translation>
    </message>
    <message>
        <source>加减速时间(ms)：</source>
        <translation>Ramp time (ms):</translation>
    </message>
    <message>
        <source>爬行速度:</source>
        <translation>Creep speed:</translation>
    </message>
    <message>
        <source>回归速度:</source>
        <translation>Return speed:</translation>
    </message>
    <message>
        <source>脉冲输出数:</source>
        <translation>Pulse count:</translation>
    </message>
    <message>
        <source>输出频率:</source>
        <translation>Frequency:</translation>
    </message>
    <message>
        <source>起始地址:</source>
        <translation>Start address:</translation>
    </message>
    <message>
        <source>占空比：</source>
        <translation>Duty cycle:</translation>
    </message>
    <message>
        <source>写入</source>
        <translation>Write</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>          该指令无参数可修改</source>
        <translation>          Nothing to change for this instruction</translation>
    </message>
    <message>
        <source>脉冲输出</source>
        <translation>Pulse output</translation>
    </message>
    <message>
        <source>数值输入错误！</source>
        <translation>Invalid value!</translation>
    </message>
</context>
<context>
    <name>QSelectElem</name>
    <message>
        <source>梯形图输入</source>
        <translation>Ladder input</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>QSerialPortThread</name>
    <message>
        <source>初始化串口失败，请检查参数!</source>
        <translation>Cannot open the serial port; check the settings!</translation>
    </message>
    <message>
        <source>通信失败！串口被占用或未被初始化！</source>
        <translation>Communication failed! The serial port is busy or not open!</translation>
    </message>
    <message>
        <source>通信失败！请检查参数</source>
        <translation>Communication failed! Check the settings</translation>
    </message>
    <message>
        <source>通信失败！</source>
        <translation>Communication failed!</translation>
    </message>
    <message>
        <source>获取PLC运行状态失败！</source>
        <translation>Cannot read the PLC state!</translation>
    </message>
    <message>
        <source>重置PLC状态失败！</source>
        <translation>Cannot change the PLC state!</translation>
    </message>
    <message>
        <source>PLC拨码开关处于STOP状态,无法设置为WORK状态</source>
        <translation>The PLC&apos;s switch is at STOP; the PLC cannot be set to WORK</translation>
    </message>
    <message>
        <source>PLC已成功被设置为STOP状态！</source>
        <translation>The PLC is set to STOP!</translation>
    </message>
    <message>
        <source>PLC已成功被设置为WORK状态！</source>
        <translation>The PLC is set to WORK!</translation>
    </message>
    <message>
        <source>生成密码命令失败！</source>
        <translation>Cannot make the password command!</translation>
    </message>
    <message>
        <source>密码校验失败！</source>
        <translation>Password check failed!</translation>
    </message>
    <message>
        <source>获取失败!</source>
        <translation>Read failed!</translation>
    </message>
    <message>
        <source>获取数据失败</source>
        <translation>Cannot read the data</translation>
    </message>
    <message>
        <source>上载命令确认失败！</source>
        <translation>The upload command was not confirmed!</translation>
    </message>
    <message>
        <source>上载长度确认命令失败！</source>
        <translation>The upload length was not confirmed!</translation>
    </message>
    <message>
        <source>上载文件失败！</source>
        <translation>Upload failed!</translation>
    </message>
    <message>
        <source>上载文件完毕！</source>
        <translation>Upload done!</translation>
    </message>
    <message>
        <source>下载数据失败！</source>
        <translation>Download failed!</translation>
    </message>
    <message>
        <source>生成文件有误！</source>
        <translation>The download file is faulty!</translation>
    </message>
    <message>
        <source>生成下载文件数据失败！</source>
        <translation>Cannot make the download data!</translation>
    </message>
    <message>
        <source>下载命令确认失败！</source>
        <translation>The download command was not confirmed!</translation>
    </message>
    <message>
        <source>下载数据成功！</source>
        <translation>Download done!</translation>
    </message>
    <message>
        <source>通信中断！</source>
        <translation>Communication interrupted!</translation>
    </message>
    <message>
        <source>写入失败,通信中断！</source>
        <translation>Write failed; communication interrupted!</translation>
    </message>
</context>
<context>
    <name>QToolDialog</name>
    <message>
        <source>工具条</source>
        <translation>Toolbars</translation>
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
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>工程管理</source>
        <translation>Project</translation>
    </message>
    <message>
        <source>标准工具栏</source>
        <translation>Standard Toolbar</translation>
    </message>
    <message>
        <source>程序工具栏</source>
        <translation>Program Toolbar</translation>
    </message>
</context>
<context>
    <name>QTransferSetting</name>
    <message>
        <source>通信设置</source>
        <translation>Transfer settings</translation>
    </message>
    <message>
        <source>连接方式</source>
        <translation>Connection</translation>
    </message>
    <message>
        <source>通信参数设置</source>
        <translation>Communication settings</translation>
    </message>
    <message>
        <source>自动检测</source>
        <translation>Auto detect</translation>
    </message>
    <message>
        <source>手动配置</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>通信测试</source>
        <translation>Test link</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>通信线程已经被启动！</source>
        <translation>The communication thread is running already!</translation>
    </message>
    <message>
        <source>通信成功！</source>
        <translation>Communication OK!</translation>
    </message>
    <message>
        <source>通信错误，请检查硬件连接是否正确！</source>
        <translation>Communication error; check the cable and the connection!</translation>
    </message>
    <message>
        <source>当前工程与PLC工程不一致,是否继续监视?</source>
        <translation>The project differs from the PLC&apos;s program. Monitor anyway?</translation>
    </message>
</context>
<context>
    <name>QTree</name>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>是否删除函数功能块?</source>
        <translation>Delete the function block?</translation>
    </message>
</context>
<context>
    <name>QUSBThread</name>
    <message>
        <source>USB设备被占用！</source>
        <translation>The USB device is busy!</translation>
    </message>
    <message>
        <source>未找到USB设备！</source>
        <translation>No USB device found!</translation>
    </message>
    <message>
        <source>通信失败，未连接到PLC！</source>
        <translation>Communication failed: no PLC connected!</translation>
    </message>
    <message>
        <source>通信失败！</source>
        <translation>Communication failed!</translation>
    </message>
    <message>
        <source>PLC已成功被设置为STOP状态！</source>
        <translation>The PLC is set to STOP!</translation>
    </message>
    <message>
        <source>PLC已成功被设置为WORK状态！</source>
        <translation>The PLC is set to WORK!</translation>
    </message>
    <message>
        <source>PLC拨码开关处于STOP状态,无法设置为WORK状态</source>
        <translation>The PLC&apos;s switch is at STOP; the PLC cannot be set to WORK</translation>
    </message>
    <message>
        <source>重置PLC状态失败！</source>
        <translation>Cannot change the PLC state!</translation>
    </message>
    <message>
        <source>生成密码命令失败！</source>
        <translation>Cannot make the password command!</translation>
    </message>
    <message>
        <source>密码校验失败！</source>
        <translation>Password check failed!</translation>
    </message>
    <message>
        <source>获取失败!</source>
        <translation>Read failed!</translation>
    </message>
    <message>
        <source>获取数据失败</source>
        <translation>Cannot read the data</translation>
    </message>
    <message>
        <source>上载命令确认失败！</source>
        <translation>The upload command was not confirmed!</translation>
    </message>
    <message>
        <source>上载长度确认命令失败！</source>
        <translation>The upload length was not confirmed!</translation>
    </message>
    <message>
        <source>上载文件完毕！</source>
        <translation>Upload done!</translation>
    </message>
    <message>
        <source>上载文件失败！</source>
        <translation>Upload failed!</translation>
    </message>
    <message>
        <source>生成文件有误！</source>
        <translation>The download file is faulty!</translation>
    </message>
    <message>
        <source>生成下载文件数据失败！</source>
        <translation>Cannot make the download data!</translation>
    </message>
    <message>
        <source>下载命令PLC无返回！</source>
        <translation>The PLC did not answer the download command!</translation>
    </message>
    <message>
        <source>下载数据成功！</source>
        <translation>Download done!</translation>
    </message>
    <message>
        <source>下载数据失败！</source>
        <translation>Download failed!</translation>
    </message>
    <message>
        <source>通信中断！</source>
        <translation>Communication interrupted!</translation>
    </message>
    <message>
        <source>已连接到PLC！</source>
        <translation>Connected to the PLC!</translation>
    </message>
</context>
<context>
    <name>QUploadDlg</name>
    <message>
        <source>PLC上载</source>
        <translation>PLC upload</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>连接方式</source>
        <translation>Connection</translation>
    </message>
    <message>
        <source>上载</source>
        <translation>Upload</translation>
    </message>
    <message>
        <source>通信参数设置</source>
        <translation>Communication settings</translation>
    </message>
    <message>
        <source>自动检测参数</source>
        <translation>Auto detect</translation>
    </message>
    <message>
        <source>手动配置</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>上载进度</source>
        <translation>Progress</translation>
    </message>
    <message>
        <source>通信测试</source>
        <translation>Test link</translation>
    </message>
    <message>
        <source>请选择要上载的数据</source>
        <translation>Data to upload</translation>
    </message>
    <message>
        <source>程序</source>
        <translation>Program</translation>
    </message>
    <message>
        <source>注释</source>
        <translation>Comment</translation>
    </message>
    <message>
        <source>软元件表</source>
        <translation>Init. values</translation>
    </message>
    <message>
        <source>配置信息</source>
        <translation>Configuration</translation>
    </message>
    <message>
        <source>正在上载指令文件……</source>
        <translation>Uploading the program...</translation>
    </message>
    <message>
        <source>正在上载表格文件……</source>
        <translation>Uploading the tables...</translation>
    </message>
    <message>
        <source>正在上载导入文件……</source>
        <translation>Uploading the imported graphics...</translation>
    </message>
    <message>
        <source>正在上载注释文件……</source>
        <translation>Uploading the comments...</translation>
    </message>
    <message>
        <source>正在上载软元件初始化信息……</source>
        <translation>Uploading the initial values...</translation>
    </message>
    <message>
        <source>正在上载配置文件……</source>
        <translation>Uploading the configuration...</translation>
    </message>
    <message>
        <source>密码错误！</source>
        <translation>Wrong password!</translation>
    </message>
    <message>
        <source>通信成功！</source>
        <translation>Communication OK!</translation>
    </message>
    <message>
        <source>请选择要上载的数据！</source>
        <translation>Select the data to upload!</translation>
    </message>
    <message>
        <source>上载数据失败!</source>
        <translation>Upload failed!</translation>
    </message>
    <message>
        <source>通信失败!</source>
        <translation>Communication failed!</translation>
    </message>
    <message>
        <source>上载数据结束，是否打开上载数据？</source>
        <translation>Upload done. Open the uploaded data?</translation>
    </message>
    <message>
        <source>未找到该型号对应配置文件，请重新安装最新程序！</source>
        <translation>No configuration file for this model; install the latest version of the program!</translation>
    </message>
    <message>
        <source>上载文件信息错误！</source>
        <translation>The uploaded data is faulty!</translation>
    </message>
    <message>
        <source>程序内容为空！</source>
        <translation>The program is empty!</translation>
    </message>
    <message>
        <source>注释为空！</source>
        <translation>No comments!</translation>
    </message>
    <message>
        <source>软元件表为空！</source>
        <translation>No initial values!</translation>
    </message>
    <message>
        <source>配置信息为空！</source>
        <translation>No configuration!</translation>
    </message>
</context>
<context>
    <name>QVerSettingDlg</name>
    <message>
        <source>变量设定</source>
        <translation>Variable</translation>
    </message>
    <message>
        <source>有效字符:A-Z,a-z,0-9,_</source>
        <translation>Valid characters: A-Z, a-z, 0-9, _</translation>
    </message>
    <message>
        <source>bool(布尔型)</source>
        <translation>bool (Boolean)</translation>
    </message>
    <message>
        <source>signed short int(16位整型)</source>
        <translation>signed short int (16-bit integer)</translation>
    </message>
    <message>
        <source>unsigned short int(16位正整数)</source>
        <translation>unsigned short int (16-bit unsigned)</translation>
    </message>
    <message>
        <source>int(32位整数)</source>
        <translation>int (32-bit integer)</translation>
    </message>
    <message>
        <source>unsigned int(32位正整数)</source>
        <translation>unsigned int (32-bit unsigned)</translation>
    </message>
    <message>
        <source>float(浮点数)</source>
        <translation>float (floating point)</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>变量名称：</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>地    址：</source>
        <translation>Address:</translation>
    </message>
    <message>
        <source>变量类型：</source>
        <translation>Type:</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>地址输入错误！</source>
        <translation>Invalid address!</translation>
    </message>
</context>
<context>
    <name>QWritePLCDlg</name>
    <message>
        <source>强制ON</source>
        <translation>Force ON</translation>
    </message>
    <message>
        <source>强制OFF</source>
        <translation>Force OFF</translation>
    </message>
    <message>
        <source>取消强制</source>
        <translation>Release</translation>
    </message>
    <message>
        <source>取消全部强制</source>
        <translation>Release all</translation>
    </message>
    <message>
        <source>数据类型：</source>
        <translation>Data type:</translation>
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
        <source>BCD码</source>
        <translation>BCD</translation>
    </message>
    <message>
        <source>32位正整数</source>
        <translation>32-bit unsigned</translation>
    </message>
    <message>
        <source>32位整数</source>
        <translation>32-bit integer</translation>
    </message>
    <message>
        <source>浮点数</source>
        <translation>Float</translation>
    </message>
    <message>
        <source>写入</source>
        <translation>Write</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>写入ON</source>
        <translation>Set ON</translation>
    </message>
    <message>
        <source>写入OFF</source>
        <translation>Set OFF</translation>
    </message>
    <message>
        <source>元件值修改</source>
        <translation>Change value</translation>
    </message>
</context>
<context>
    <name>QelementMoniter</name>
    <message>
        <source>添加软元件</source>
        <translation>Add element</translation>
    </message>
    <message>
        <source>监视开始</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>监视停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>删除软元件</source>
        <translation>Delete element</translation>
    </message>
    <message>
        <source>删除所有</source>
        <translation>Delete all</translation>
    </message>
    <message>
        <source>软元件</source>
        <translation>Element</translation>
    </message>
    <message>
        <source>ON/OFF/当前值</source>
        <translation>ON/OFF/value</translation>
    </message>
    <message>
        <source>设定值</source>
        <translation>Set value</translation>
    </message>
    <message>
        <source>数据类型</source>
        <translation>Data type</translation>
    </message>
    <message>
        <source>监视变量表_%1</source>
        <translation>Watch table_%1</translation>
    </message>
    <message>
        <source>软元件监视</source>
        <translation>Element monitor</translation>
    </message>
    <message>
        <source>增加表格</source>
        <translation>Add table</translation>
    </message>
    <message>
        <source>删除表格</source>
        <translation>Delete table</translation>
    </message>
    <message>
        <source>最后一个不可删除!</source>
        <translation>The last table cannot be deleted!</translation>
    </message>
    <message>
        <source>监视线程未启动，请先启动监视功能</source>
        <translation>Monitoring is not running; start monitor mode first</translation>
    </message>
    <message>
        <source>软元件错误，请重新添加！</source>
        <translation>Invalid element; add it again!</translation>
    </message>
</context>
<context>
    <name>QkeyDialog</name>
    <message>
        <source>地址输入</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>后退</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>输入</source>
        <translation>Input</translation>
    </message>
    <message>
        <source>离开</source>
        <translation>Exit</translation>
    </message>
</context>
<context>
    <name>QnoteFind</name>
    <message>
        <source>查找注释：</source>
        <translation>Comment:</translation>
    </message>
    <message>
        <source>查找方向</source>
        <translation>Search direction</translation>
    </message>
    <message>
        <source>从起始位置开始查找</source>
        <translation>From the start</translation>
    </message>
    <message>
        <source>从光标位置向下查找</source>
        <translation>Down from the cursor</translation>
    </message>
    <message>
        <source>从光标位置向上查找</source>
        <translation>Up from the cursor</translation>
    </message>
    <message>
        <source>查找状态</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>程序名：</source>
        <translation>Program:</translation>
    </message>
    <message>
        <source>对象步</source>
        <translation>Step</translation>
    </message>
    <message>
        <source>查找下一个</source>
        <translation>Find next</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>SegmentEditorCommon</name>
    <message>
        <source>X轴终点坐标:</source>
        <translation>X end point:</translation>
    </message>
    <message>
        <source>Y轴终点坐标:</source>
        <translation>Y end point:</translation>
    </message>
    <message>
        <source>坐标类型:</source>
        <translation>Coordinates:</translation>
    </message>
    <message>
        <source>相对坐标</source>
        <translation>Relative</translation>
    </message>
    <message>
        <source>绝对坐标</source>
        <translation>Absolute</translation>
    </message>
    <message>
        <source>加速时间:</source>
        <translation>Accel. time:</translation>
    </message>
    <message>
        <source>减速时间:</source>
        <translation>Decel. time:</translation>
    </message>
    <message>
        <source>速度:</source>
        <translation>Speed:</translation>
    </message>
    <message>
        <source>X轴终点坐标设置错误(D,K)</source>
        <translation>Invalid X end point (D or K)</translation>
    </message>
    <message>
        <source>Y轴终点坐标设置错误(D,K)</source>
        <translation>Invalid Y end point (D or K)</translation>
    </message>
    <message>
        <source>加速时间设置错误(D,K)</source>
        <translation>Invalid acceleration time (D or K)</translation>
    </message>
    <message>
        <source>减速时间设置错误(D,K)</source>
        <translation>Invalid deceleration time (D or K)</translation>
    </message>
    <message>
        <source>速度设置错误(D,K)</source>
        <translation>Invalid speed (D or K)</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>(%1)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UpDownComm</name>
    <message>
        <source>梯形图程序</source>
        <translation>Ladder program</translation>
    </message>
    <message>
        <source>软元件初始化</source>
        <translation>Initial values</translation>
    </message>
    <message>
        <source>配置信息</source>
        <translation>Configuration</translation>
    </message>
    <message>
        <source>注释信息</source>
        <translation>Comments</translation>
    </message>
    <message>
        <source>Modbus表格</source>
        <translation>Modbus tables</translation>
    </message>
    <message>
        <source>函数功能块</source>
        <translation>Function blocks</translation>
    </message>
    <message>
        <source>脉冲参数表</source>
        <translation>Pulse tables</translation>
    </message>
    <message>
        <source>导入文件</source>
        <translation>Imported graphics</translation>
    </message>
    <message>
        <source>下载确认失败</source>
        <translation>Download not confirmed</translation>
    </message>
    <message>
        <source>下载失败,当前PLC不支持</source>
        <translation>Download failed: not supported by this PLC</translation>
    </message>
    <message>
        <source>下载失败,大小超出限制</source>
        <translation>Download failed: too large</translation>
    </message>
    <message>
        <source>下载失败,该型号不支持单独下载</source>
        <translation>Download failed: this model cannot download it alone</translation>
    </message>
    <message>
        <source>下载失败,与梯形图区总大小超出限制</source>
        <translation>Download failed: too large together with the ladder program</translation>
    </message>
</context>
<context>
    <name>ZelDlgOfCam</name>
    <message>
        <source>计数器:</source>
        <translation>Counter:</translation>
    </message>
    <message>
        <source>圈数存放:</source>
        <translation>Turns in:</translation>
    </message>
    <message>
        <source>最大目标值:</source>
        <translation>Maximum target:</translation>
    </message>
    <message>
        <source>目标值</source>
        <translation>Target</translation>
    </message>
    <message>
        <source>操作地址</source>
        <translation>Operand</translation>
    </message>
    <message>
        <source>操作方式</source>
        <translation>Action</translation>
    </message>
    <message>
        <source>不将数据映射到D寄存器</source>
        <translation>No mapping to D registers</translation>
    </message>
    <message>
        <source>仅D控制</source>
        <translation>D registers only</translation>
    </message>
    <message>
        <source>映射地址</source>
        <translation>Map address</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>增加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>插入</source>
        <translation>Insert</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>上移</source>
        <translation>Move up</translation>
    </message>
    <message>
        <source>下移</source>
        <translation>Move down</translation>
    </message>
    <message>
        <source>置位</source>
        <translation>Set</translation>
    </message>
    <message>
        <source>复位</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>目标值设置错误</source>
        <translation>Invalid target</translation>
    </message>
    <message>
        <source>操作地址设置错误只能为Y,M</source>
        <translation>Invalid operand: only Y or M</translation>
    </message>
    <message>
        <source>最大目标值设置错误</source>
        <translation>Invalid maximum target</translation>
    </message>
    <message>
        <source>映射地址设置错误</source>
        <translation>Invalid map address</translation>
    </message>
</context>
<context>
    <name>ZelDlgOfPulseBlock</name>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>图形选择：</source>
        <translation>Graphic:</translation>
    </message>
    <message>
        <source>线条状态：</source>
        <translation>Line state:</translation>
    </message>
    <message>
        <source>(实/虚线)</source>
        <translation>(solid/dash)</translation>
    </message>
    <message>
        <source>图形绘制</source>
        <translation>Graphic drawing</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>图形选择错误</source>
        <translation>Invalid graphic</translation>
    </message>
    <message>
        <source> 处变量只能为如下类型：Y,M</source>
        <translation> takes only Y or M</translation>
    </message>
    <message>
        <source> 处变量只能为如下类型：</source>
        <translation> takes only these operands: </translation>
    </message>
</context>
<context>
    <name>ZelDlgOfPulseCircle</name>
    <message>
        <source>使用:</source>
        <translation>Uses: </translation>
    </message>
</context>
<context>
    <name>ZelDlgOfPulseKeypf</name>
    <message>
        <source>平面系统_1</source>
        <translation>Plane 1</translation>
    </message>
    <message>
        <source>平面系统_2</source>
        <translation>Plane 2</translation>
    </message>
    <message>
        <source>平面系统_3</source>
        <translation>Plane 3</translation>
    </message>
    <message>
        <source>平面系统_4</source>
        <translation>Plane 4</translation>
    </message>
    <message>
        <source>平面系统_5</source>
        <translation>Plane 5</translation>
    </message>
    <message>
        <source>图形导入</source>
        <translation>Graphic import</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>X坐标</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Y坐标</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>等待事件</source>
        <translation>Wait event</translation>
    </message>
    <message>
        <source>执行条件</source>
        <translation>Condition</translation>
    </message>
    <message>
        <source>跳转至</source>
        <translation>Jump to</translation>
    </message>
    <message>
        <source>结束标识位</source>
        <translation>End flag</translation>
    </message>
    <message>
        <source>速度:</source>
        <translation>Speed:</translation>
    </message>
    <message>
        <source>减速时间:</source>
        <translation>Decel. time:</translation>
    </message>
    <message>
        <source>加速时间:</source>
        <translation>Accel. time:</translation>
    </message>
    <message>
        <source>wait信号</source>
        <translation>Wait signal</translation>
    </message>
    <message>
        <source>ATC时间</source>
        <translation>ATC time</translation>
    </message>
    <message>
        <source>脉冲发送完成</source>
        <translation>Pulses sent</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>X点坐标设置错误</source>
        <translation>Invalid X</translation>
    </message>
    <message>
        <source>Y点坐标设置错误</source>
        <translation>Invalid Y</translation>
    </message>
    <message>
        <source>等待条件设置错误,ATC时间只能设置D,K字寄存器</source>
        <translation>Invalid wait condition: an ATC time takes only D or K</translation>
    </message>
    <message>
        <source>等待条件设置错误,wait信号只能设置M位寄存器</source>
        <translation>Invalid wait condition: a wait signal takes only M</translation>
    </message>
    <message>
        <source>跳转目标错误,只能为现有段号</source>
        <translation>Invalid jump: only an existing segment</translation>
    </message>
    <message>
        <source>结束标识设置错误,只能设置M位寄存器</source>
        <translation>Invalid end flag: only M</translation>
    </message>
    <message>
        <source>地址设置错误</source>
        <translation>Invalid address</translation>
    </message>
    <message>
        <source>打开文件</source>
        <translation>Open file</translation>
    </message>
    <message>
        <source>*.dxf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>打开文件失败</source>
        <translation>Cannot open the file</translation>
    </message>
    <message>
        <source>增加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>插入</source>
        <translation>Insert</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
</context>
<context>
    <name>ZelDlgOfPulseLine</name>
    <message>
        <source>使用:</source>
        <translation>Uses: </translation>
    </message>
</context>
<context>
    <name>ZelDlgOfPulsePlaneSYS</name>
    <message>
        <source>1号平面系统</source>
        <translation>Plane 1</translation>
    </message>
    <message>
        <source>2号平面系统</source>
        <translation>Plane 2</translation>
    </message>
    <message>
        <source>3号平面系统</source>
        <translation>Plane 3</translation>
    </message>
    <message>
        <source>4号平面系统</source>
        <translation>Plane 4</translation>
    </message>
    <message>
        <source>5号平面系统</source>
        <translation>Plane 5</translation>
    </message>
    <message>
        <source>启用</source>
        <translation>Enable</translation>
    </message>
    <message>
        <source>系统单位:</source>
        <translation>Unit:</translation>
    </message>
    <message>
        <source>越界处理:</source>
        <translation>Overtravel:</translation>
    </message>
    <message>
        <source>不处理</source>
        <translation>Ignore</translation>
    </message>
    <message>
        <source>减速停</source>
        <translation>Ramp stop</translation>
    </message>
    <message>
        <source>X轴</source>
        <translation>X axis</translation>
    </message>
    <message>
        <source>Y轴</source>
        <translation>Y axis</translation>
    </message>
    <message>
        <source>脉冲输出口</source>
        <translation>Pulse output</translation>
    </message>
    <message>
        <source>方向输出口</source>
        <translation>Direction output</translation>
    </message>
    <message>
        <source>脉冲当量</source>
        <translation>Pulse equivalent</translation>
    </message>
    <message>
        <source>正向极限位置</source>
        <translation>Forward limit</translation>
    </message>
    <message>
        <source>反向极限位置</source>
        <translation>Reverse limit</translation>
    </message>
    <message>
        <source>传动间隙</source>
        <translation>Backlash</translation>
    </message>
    <message>
        <source>PLC发送一个脉冲，对应的执行机构移动的毫米数</source>
        <translation>Millimetres the drive moves per pulse the PLC sends</translation>
    </message>
    <message>
        <source>启用HMI实时显示</source>
        <translation>Live display on the HMI</translation>
    </message>
    <message>
        <source>数据地址:</source>
        <translation>Address:</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>平面系统设置</source>
        <translation>Plane systems</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>操作数设置错误</source>
        <translation>Invalid operand</translation>
    </message>
</context>
<context>
    <name>ZelDlgOfPulsePolyline</name>
    <message>
        <source>不将数据映射到D寄存器</source>
        <translation>No mapping to D registers</translation>
    </message>
    <message>
        <source>将数据映射到D寄存器</source>
        <translation>Map data to D registers</translation>
    </message>
    <message>
        <source>仅用D寄存器控制</source>
        <translation>D registers only</translation>
    </message>
    <message>
        <source>映射地址:</source>
        <translation>Map address:</translation>
    </message>
    <message>
        <source>右键添加线段</source>
        <translation>Right click to add segments</translation>
    </message>
    <message>
        <source>使用:</source>
        <translation>Uses: </translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>地址设置错误</source>
        <translation>Invalid address</translation>
    </message>
</context>
<context>
    <name>ZelDlgOfPulseTBL</name>
    <message>
        <source>数据起始地址：</source>
        <translation>Start address:</translation>
    </message>
    <message>
        <source>脉冲输出：</source>
        <translation>Pulse output:</translation>
    </message>
    <message>
        <source>模式：</source>
        <translation>Mode:</translation>
    </message>
    <message>
        <source>相对</source>
        <translation>Relative</translation>
    </message>
    <message>
        <source>绝对</source>
        <translation>Absolute</translation>
    </message>
    <message>
        <source>输出方向：</source>
        <translation>Direction:</translation>
    </message>
    <message>
        <source>脉冲频率</source>
        <translation>Frequency</translation>
    </message>
    <message>
        <source>脉冲个数</source>
        <translation>Pulses</translation>
    </message>
    <message>
        <source>等待事件</source>
        <translation>Wait event</translation>
    </message>
    <message>
        <source>执行条件</source>
        <translation>Condition</translation>
    </message>
    <message>
        <source>跳转至</source>
        <translation>Jump to</translation>
    </message>
    <message>
        <source>结束标识位</source>
        <translation>End flag</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>wait信号</source>
        <translation>Wait signal</translation>
    </message>
    <message>
        <source>ATC时间</source>
        <translation>ATC time</translation>
    </message>
    <message>
        <source>脉冲发送完成</source>
        <translation>Pulses sent</translation>
    </message>
    <message>
        <source>增加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>插入</source>
        <translation>Insert</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>上移</source>
        <translation>Move up</translation>
    </message>
    <message>
        <source>下移</source>
        <translation>Move down</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>超出最大数量(50)</source>
        <translation>At most 50 segments</translation>
    </message>
    <message>
        <source>脉冲频率设置错误</source>
        <translation>Invalid frequency</translation>
    </message>
    <message>
        <source>脉冲数设置错误</source>
        <translation>Invalid pulse count</translation>
    </message>
    <message>
        <source>等待条件设置错误,ATC时间只能设置D,K字寄存器</source>
        <translation>Invalid wait condition: an ATC time takes only D or K</translation>
    </message>
    <message>
        <source>等待条件设置错误,wait信号只能设置M位寄存器</source>
        <translation>Invalid wait condition: a wait signal takes only M</translation>
    </message>
    <message>
        <source>跳转目标错误,只能为现有段号</source>
        <translation>Invalid jump: only an existing segment</translation>
    </message>
    <message>
        <source>结束标识设置错误,只能设置M位寄存器</source>
        <translation>Invalid end flag: only M</translation>
    </message>
    <message>
        <source>地址设置错误</source>
        <translation>Invalid address</translation>
    </message>
</context>
<context>
    <name>ZelDlgOfPulseZrnr</name>
    <message>
        <source>爬行速度:</source>
        <translation>Creep speed:</translation>
    </message>
    <message>
        <source>回归速度:</source>
        <translation>Return speed:</translation>
    </message>
    <message>
        <source>脉冲输出口:</source>
        <translation>Pulse output:</translation>
    </message>
    <message>
        <source>脉冲输出方向:</source>
        <translation>Direction output:</translation>
    </message>
    <message>
        <source>原点信号</source>
        <translation>Origin signal</translation>
    </message>
    <message>
        <source>正极限信号</source>
        <translation>Forward limit signal</translation>
    </message>
    <message>
        <source>负极限信号</source>
        <translation>Reverse limit signal</translation>
    </message>
    <message>
        <source>Z向信号</source>
        <translation>Z-phase signal</translation>
    </message>
    <message>
        <source>输入端:</source>
        <translation>Input:</translation>
    </message>
    <message>
        <source>极性:</source>
        <translation>Polarity:</translation>
    </message>
    <message>
        <source>常开</source>
        <translation>Normally open</translation>
    </message>
    <message>
        <source>常闭</source>
        <translation>Normally closed</translation>
    </message>
    <message>
        <source>默认回零方向:</source>
        <translation>Home direction:</translation>
    </message>
    <message>
        <source>正方向</source>
        <translation>Forward</translation>
    </message>
    <message>
        <source>负方向</source>
        <translation>Reverse</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>地址设置错误</source>
        <translation>Invalid address</translation>
    </message>
</context>
<context>
    <name>ZelPulseArcOfPolyline</name>
    <message>
        <source>圆弧</source>
        <translation>Arc</translation>
    </message>
    <message>
        <source>加速时间:</source>
        <translation>Accel. time:</translation>
    </message>
    <message>
        <source>减速时间:</source>
        <translation>Decel. time:</translation>
    </message>
    <message>
        <source>速度:</source>
        <translation>Speed:</translation>
    </message>
    <message>
        <source>X轴中间点坐标:</source>
        <translation>X middle point:</translation>
    </message>
    <message>
        <source>Y轴中间点坐标:</source>
        <translation>Y middle point:</translation>
    </message>
    <message>
        <source>圆弧类型:</source>
        <translation>Type:</translation>
    </message>
    <message>
        <source>两点</source>
        <translation>2 points</translation>
    </message>
    <message>
        <source>三点</source>
        <translation>3 points</translation>
    </message>
    <message>
        <source>圆弧半径:</source>
        <translation>Radius:</translation>
    </message>
    <message>
        <source>顺/逆时针:</source>
        <translation>Direction:</translation>
    </message>
    <message>
        <source>优/劣弧:</source>
        <translation>Arc:</translation>
    </message>
    <message>
        <source>逆时针</source>
        <translation>Counter-clockwise</translation>
    </message>
    <message>
        <source>顺时针</source>
        <translation>Clockwise</translation>
    </message>
    <message>
        <source>劣</source>
        <translation>Minor</translation>
    </message>
    <message>
        <source>优</source>
        <translation>Major</translation>
    </message>
    <message>
        <source>X轴终点坐标:</source>
        <translation>X end point:</translation>
    </message>
    <message>
        <source>Y轴终点坐标:</source>
        <translation>Y end point:</translation>
    </message>
    <message>
        <source>坐标类型:</source>
        <translation>Coordinates:</translation>
    </message>
    <message>
        <source>圆弧半径设置错误(D,K)</source>
        <translation>Invalid radius (D or K)</translation>
    </message>
    <message>
        <source>X轴中间点设置错误(D,K)</source>
        <translation>Invalid X middle point (D or K)</translation>
    </message>
    <message>
        <source>Y轴中间点设置错误(D,K)</source>
        <translation>Invalid Y middle point (D or K)</translation>
    </message>
</context>
<context>
    <name>ZelPulseLineOfPolyline</name>
    <message>
        <source>直线</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>X轴终点坐标:</source>
        <translation>X end point:</translation>
    </message>
    <message>
        <source>Y轴终点坐标:</source>
        <translation>Y end point:</translation>
    </message>
    <message>
        <source>坐标类型:</source>
        <translation>Coordinates:</translation>
    </message>
    <message>
        <source>速度:</source>
        <translation>Speed:</translation>
    </message>
    <message>
        <source>加速时间:</source>
        <translation>Accel. time:</translation>
    </message>
    <message>
        <source>减速时间:</source>
        <translation>Decel. time:</translation>
    </message>
</context>
<context>
    <name>ZelPulseTableData</name>
    <message>
        <source>凸轮指令</source>
        <translation>Cam</translation>
    </message>
    <message>
        <source>关键点脉冲输出</source>
        <translation>Key-point pulse output</translation>
    </message>
    <message>
        <source>直线插补</source>
        <translation>Linear interpolation</translation>
    </message>
    <message>
        <source>圆弧插补</source>
        <translation>Circular interpolation</translation>
    </message>
    <message>
        <source>平面系统</source>
        <translation>Plane</translation>
    </message>
    <message>
        <source>多段线插补</source>
        <translation>Polyline interpolation</translation>
    </message>
    <message>
        <source>多段定位脉冲输出</source>
        <translation>Multi-segment positioning</translation>
    </message>
    <message>
        <source>任意点回原点</source>
        <translation>Homing from any point</translation>
    </message>
</context>
<context>
    <name>ZelPulseTableOfPolyline</name>
    <message>
        <source>起始地址:</source>
        <translation>Start:</translation>
    </message>
    <message>
        <source>增加圆弧</source>
        <translation>Add arc</translation>
    </message>
    <message>
        <source>增加直线</source>
        <translation>Add line</translation>
    </message>
    <message>
        <source>插入圆弧</source>
        <translation>Insert arc</translation>
    </message>
    <message>
        <source>插入直线</source>
        <translation>Insert line</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>上移</source>
        <translation>Move up</translation>
    </message>
    <message>
        <source>下移</source>
        <translation>Move down</translation>
    </message>
    <message>
        <source>直线</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>圆弧</source>
        <translation>Arc</translation>
    </message>
</context>
<context>
    <name>moniterdata</name>
    <message>
        <source>16位正整数</source>
        <translation>16-bit unsigned</translation>
    </message>
    <message>
        <source>16位整数</source>
        <translation>16-bit integer</translation>
    </message>
    <message>
        <source>BCD码</source>
        <translation>BCD</translation>
    </message>
    <message>
        <source>32位正整数</source>
        <translation>32-bit unsigned</translation>
    </message>
    <message>
        <source>32位整数</source>
        <translation>32-bit integer</translation>
    </message>
    <message>
        <source>浮点数</source>
        <translation>Float</translation>
    </message>
</context>
</TS>
