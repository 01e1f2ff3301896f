/*
 * Builds the editor's tooltip texts from two constant tables. Edit fields combine a fixed
 * description with the label and limits of their field rule, so a changed limit shows up in the
 * tip without touching the text here. Other controls are looked up by numeric id and have fixed
 * texts.
 */
#include "chain/model/control_tips.h"

#include <array>
#include <utility>

namespace chain {
namespace {

struct FieldTip {
    FieldId id;
    std::string_view what;
};

// fieldToolTip picks a row by fieldIndex(id) and does not compare the row's own id, so the rows
// must stand in fieldIndex order; two swapped rows would show each other's text.
constexpr std::array<FieldTip, kFieldCount> kFieldTips = {{
    {FieldId::Act, "本步使用的动作组号"},
    {FieldId::Size, "本步的尺寸"},
    {FieldId::Speed, "本步的转速"},
    {FieldId::Stitch1, "本步的密度1"},
    {FieldId::Step, "当前显示的步号（不可编辑）"},
    {FieldId::Grad1, "本步的渐变1"},
    {FieldId::Space1, "本步的间隔1"},
    {FieldId::Rubber, "本步的橡筋设定"},
    {FieldId::Track1, "动作组中1C用的选针轨道号"},
    {FieldId::Track2, "动作组中2C用的选针轨道号"},
    {FieldId::Track3, "动作组中3C用的选针轨道号"},
    {FieldId::Track4, "动作组中4C用的选针轨道号"},
    {FieldId::Track5, "动作组中第5个选针器用的选针轨道号"},
    {FieldId::Track6, "动作组中1F用的选针轨道号"},
    {FieldId::Stitch2, "本步的密度2"},
    {FieldId::ShownGroup, "动作列表显示的动作组号"},
    {FieldId::RevPos, "反转位置角度"},
    {FieldId::PosPos, "正转位置角度"},
    {FieldId::Space2, "本步的间隔2"},
    {FieldId::Grad2, "本步的渐变2"},
    {FieldId::Offset, "偏移角度"},
    {FieldId::TotalNeedles, "针筒总针数（改动时可选各步针号是否随之换算）"},
}};

// Searched from the top by id, so the order is free, but the first of two equal ids would win. The
// size must grow with each added row.
constexpr std::array<std::pair<int, std::string_view>, 24> kControlTips = {{
    {1211, "步列表：单击显示该步，双击空白处在最后添加一步，双击一步更改其位置"},
    {1215, "显示上一步"},
    {1216, "显示下一步"},
    {1217, "添加一步：插在选中的步之前，未选中时加在最后"},
    {1218, "删除选中的步"},
    {1254, "复制若干步，插到指定的步之前"},
    {32771, "导入模式文件（*.mod），插在当前步之后"},
    {32772, "把全部步存为模式文件（*.mod）"},
    {1004, "本机没有此功能"},
    {1224, "纱嘴：双击设置进出、针号和选项（PH2、PH3不可设置）"},
    {1225, "主喂纱：双击设置进出、针号和选项"},
    {1219, "动作组的气阀动作：双击空白处添加，双击一行修改"},
    {1220, "选中上一个动作"},
    {1221, "选中下一个动作"},
    {1222, "添加动作：插在选中的动作之前，未选中时加在最后（每组最多27个）"},
    {1223, "删除选中的动作"},
    {1003, "把一个动作组整个复制到另一个动作组（1到40）"},
    {1246, "编辑20条选针轨道的选针数据"},
    {1232, "点击切换S.O开关"},
    {1229, "点击切换D.A开关"},
    {1230, "点击切换加油（Oil）开关"},
    {1231, "点击切换D.P开关"},
    {1258, "点击选择选针来源：选针数据、花型或全部退针"},
    {1256, "点击选择方向：正转、上挑针或下挑针"},
}};

}  // namespace

std::string fieldToolTip(FieldId id, bool outOfRange, int value) {
    const FieldRule& rule = fieldRule(id);
    std::string tip = std::string(kFieldTips[fieldIndex(id)].what) + "（" +
                      std::string(rule.label) + "）：" + std::to_string(rule.min) + "到" +
                      std::to_string(rule.max);
    // The value matters only here: with limits 0 to 380 and a value of 400, a second line names
    // 400 and says it was kept.
    if (outOfRange) {
        tip += "\n文件中的值" + std::to_string(value) + "超出此范围，已原样保留；修改时须在范围内";
    }
    return tip;
}

std::string_view controlToolTip(int controlId) {
    for (const auto& [id, tip] : kControlTips) {
        if (id == controlId) return tip;
    }
    return {};
}

}  // namespace chain
