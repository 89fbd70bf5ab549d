#include "CasosFuncoesJet.h"

namespace casos {

namespace {
using Caso = BancoFuncoes::Caso;

const Caso kTextos[] = {
    {"jet_ucase('ação')", "'AÇÃO'"},
    {"jet_ucase(NULL)", "Nulo"},
    {"jet_len(1.5)", "3"},
    {"jet_mid('abcdef', 2, 3)", "'bcd'"},
    {"jet_mid('abcdef', 3)", "'cdef'"},
    {"jet_mid('abc', 5)", "''"},
    {"jet_mid('abc', 0)", "#5"},
    {"jet_mid('abc')", "#5"},
    {"jet_left('abc', -1)", "#5"},
    {"jet_left('abc', NULL)", "#94"},
    {"jet_right('abc', 2)", "'bc'"},
    {"jet_ltrim('  a  ') || '|' || jet_rtrim('  a  ') || '|' || jet_trim('  a  ')", "'a  |  a|a'"},
    {"jet_instr('Vasilhame', 'LHA')", "5"},
    {"jet_instr(1, 'Vasilhame', 'LHA', 0)", "0"},
    {"jet_instr(4, 'abcabc', 'c')", "6"},
    {"jet_instr(7, 'abc', 'a')", "0"},
    {"jet_instr('abc', NULL)", "Nulo"},
    {"jet_instrrev('a.b.c', '.')", "4"},
    {"jet_instrrev('a.b.c', '.', 3)", "2"},
    {"jet_instrrev('abc', '')", "3"},
    {"jet_instrrev('abc', 'a', 0)", "#5"},
    {"jet_replace('Casa casa', 'CASA', 'Lar')", "'Lar Lar'"},
    {"jet_replace('aaa', 'a', 'b', 2)", "'bb'"},
    {"jet_replace('aaa', 'a', 'b', 1, 2)", "'bba'"},
    {"jet_replace('AbA', 'a', 'x', 1, -1, 0)", "'AbA'"},
    {"jet_replace(NULL, 'a', 'b')", "#94"},
    {"jet_strcomp('abc', 'ABC')", "0"},
    {"jet_strcomp('abc', 'ABC', 0)", "1"},
    {"jet_strcomp('Água', 'AGUARDENTE')", "-1"},
    {"jet_strcomp(NULL, 'a')", "Nulo"},
    {"jet_asc('A')", "65"},
    {"jet_asc('é')", "233"},
    {"jet_asc('€')", "128"},
    {"jet_asc('')", "#5"},
    {"jet_chr(65) || jet_chr(128)", "'A€'"},
    {"jet_chr(256)", "#5"},
    {"jet_space(3)", "'   '"},
    {"jet_space(-1)", "#5"},
    {"jet_string(3, '*x')", "'***'"},
    {"jet_string(2, 65)", "'AA'"},
    {"jet_string(2, '')", "#5"},
    {"jet_str(1.5)", "' 1.5'"},
    {"jet_str(-2)", "'-2'"},
    {"jet_str(NULL)", "Nulo"},

};

const Caso kConversoesNumerosEEscolhas[] = {
    {"jet_cdbl('1.234,5')", "1234.5"},
    {"jet_cdbl(NULL)", "#94"},
    {"jet_cdbl('abc')", "#3464"},
    {"jet_clng(2.5)", "2"},
    {"jet_clng(3.5)", "4"},
    {"jet_clng(2147483648)", "#6"},
    {"jet_cint(40000)", "#6"},
    {"jet_cbyte(255)", "255"},
    {"jet_cbyte(256)", "#6"},
    {"jet_ccur('2,34567')", "2.3457"},
    {"jet_csng(0.1)", "0.10000000149011612"},
    {"jet_cbool('Verdadeiro')", "-1"},
    {"jet_cbool(0)", "0"},
    {"jet_cbool('x')", "#3464"},
    {"jet_cdate('13/05/2024')", "@13/05/2024"},
    {"jet_cdate(NULL)", "#94"},
    {"jet_cdate('x')", "#3464"},
    {"jet_cvdate(NULL)", "Nulo"},
    {"jet_cstr(1.5)", "'1,5'"},
    {"jet_cstr(45413.25, 8)", "'01/05/2024 06:00:00'"},
    {"jet_val(' 12 34.5abc')", "1234.5"},
    {"jet_val('1e3')", "1000.0"},
    {"jet_val(1.5)", "1.0"},
    {"jet_val('-.5')", "-0.5"},
    {"jet_val('abc')", "0.0"},
    {"jet_isnumeric('1,5')", "-1"},
    {"jet_isnumeric('abc')", "0"},
    {"jet_isnumeric(NULL)", "0"},
    {"jet_isdate('31/12/2024')", "-1"},
    {"jet_isdate('31/02/2024')", "0"},
    {"jet_isdate(45413)", "0"},
    {"jet_isdate(45413, 8)", "-1"},
    {"jet_round(2.5)", "2"},
    {"jet_round(3.5)", "4"},
    {"jet_round(-2.5)", "-2"},
    {"jet_round(1.125, 2)", "1.12"},
    {"jet_round(1.375, 2)", "1.38"},
    {"jet_round(5, 1)", "5"},
    {"jet_round(1.5, -1)", "#5"},
    {"jet_round(NULL)", "Nulo"},
    {"jet_int(-2.5)", "-3"},
    {"jet_fix(-2.5)", "-2"},
    {"jet_abs(-3)", "3"},
    {"jet_sgn(-0.5)", "-1"},
    {"jet_sgn(0)", "0"},
    {"jet_sqr(16)", "4.0"},
    {"jet_sqr(-1)", "#5"},
    {"jet_log(0)", "#5"},
    {"jet_iif(NULL, 1, 2)", "2"},
    {"jet_nz(NULL, 'x')", "'x'"},
    {"jet_switch(0, 'a', 1, 'b')", "'b'"},
    {"jet_switch(0, 'a')", "Nulo"},
    {"jet_switch(1, 'a', 0)", "#5"},
    {"jet_choose(2, 'a', 'b', 'c')", "'b'"},
    {"jet_choose(2.9, 'a', 'b', 'c')", "'b'"},
    {"jet_choose(4, 'a')", "Nulo"},

};

// 45413 é 01/05/2024, uma quarta-feira.
const Caso kDatas[] = {
    {"jet_hour(45413.75)", "18"},
    {"jet_minute('01/05/2024 10:35:20')", "35"},
    {"jet_second('10:35:20')", "20"},
    {"jet_hour(NULL)", "Nulo"},
    {"jet_timevalue('01/05/2024 06:30')", "@06:30:00"},
    {"jet_datevalue('01/05/2024 06:30')", "@01/05/2024"},
    {"jet_weekday(45413)", "4"},
    {"jet_weekday(45413, 2)", "3"},
    {"jet_weekday(45413, 9)", "#5"},
    {"jet_weekdayname(1)", "'domingo'"},
    {"jet_weekdayname(4, -1)", "'qua'"},
    {"jet_weekdayname(1, 0, 2)", "'segunda-feira'"},
    {"jet_weekdayname(8)", "#5"},
    {"jet_monthname(3)", "'março'"},
    {"jet_monthname(12, 1)", "'dez'"},
    {"jet_monthname(13)", "#5"},
    {"jet_dateadd('m', 1, '31/01/2024')", "@29/02/2024"},
    {"jet_dateadd('yyyy', 1, '29/02/2024')", "@28/02/2025"},
    {"jet_dateadd('q', 1, '30/11/2024')", "@28/02/2025"},
    {"jet_dateadd('d', -1, 45413)", "@30/04/2024"},
    {"jet_dateadd('ww', 2, 45413)", "@15/05/2024"},
    {"jet_dateadd('h', 30, '01/05/2024')", "@02/05/2024 06:00:00"},
    {"jet_dateadd('n', -1, 45413)", "@30/04/2024 23:59:00"},
    {"jet_dateadd('s', 86400, 45413)", "@02/05/2024"},
    {"jet_dateadd('x', 1, 45413)", "#5"},
    {"jet_dateadd('d', NULL, 45413)", "Nulo"},
    {"jet_dateadd('yyyy', 8000, 45413)", "#5"},
    {"jet_datediff('d', '31/12/2023 23:00', '01/01/2024 01:00')", "1"},
    {"jet_datediff('yyyy', '31/12/2023', '01/01/2024')", "1"},
    {"jet_datediff('q', '31/03/2024', '01/04/2024')", "1"},
    {"jet_datediff('m', '31/01/2024', '01/03/2024')", "2"},
    {"jet_datediff('h', '01/05/2024 10:59', '01/05/2024 11:01')", "1"},
    {"jet_datediff('n', '01/05/2024 10:59:59', '01/05/2024 11:00:00')", "1"},
    {"jet_datediff('s', 45413, 45414)", "86400"},
    {"jet_datediff('w', 45413, 45426)", "1"},
    {"jet_datediff('ww', 45413, 45416)", "0"},
    {"jet_datediff('ww', 45413, 45418)", "1"},
    {"jet_datediff('d', 45414, 45413)", "-1"},
    {"jet_datepart('q', 45413)", "2"},
    {"jet_datepart('y', 45413)", "122"},
    {"jet_datepart('w', 45413)", "4"},
    {"jet_datepart('ww', 45413)", "18"},
    {"jet_datepart('ww', '01/01/2024')", "1"},
    {"jet_datepart('ww', '31/12/2024')", "53"},
    {"jet_datepart('ww', '01/01/2021', 2, 2)", "53"},
    {"jet_datepart('h', '01/05/2024 13:05:09')", "13"},
    {"jet_dateserial(2024, 13, 1)", "@01/01/2025"},
    {"jet_dateserial(2024, 3, 0)", "@29/02/2024"},
    {"jet_dateserial(2024, 2, 31)", "@02/03/2024"},
    {"jet_dateserial(24, 1, 1)", "@01/01/2024"},
    {"jet_dateserial(99, 1, 1)", "@01/01/1999"},
    {"jet_dateserial(10000, 1, 1)", "#5"},
    {"jet_timeserial(10, 90, 0)", "@11:30:00"},
    {"jet_timeserial(25, 0, 0)", "@31/12/1899 01:00:00"},
    {"jet_timeserial(0, -1, 0)", "@29/12/1899 23:59:00"},
    {"jet_year(1e300)", "#6"},

};

const Caso kFormat[] = {
    // Formatos nomeados de número.
    {"jet_format(1234.5, 'Standard')", "'1.234,50'"},
    {"jet_format(1234.5, 'Currency')", "'R$ 1.234,50'"},
    {"jet_format(-1234.5, 'currency')", "'-R$ 1.234,50'"},
    {"jet_format(0.5, 'Fixed')", "'0,50'"},
    {"jet_format(0.1234, 'Percent')", "'12,34%'"},
    {"jet_format(1234.5, 'Scientific')", "'1,23E+03'"},
    {"jet_format(0.00012, 'Scientific')", "'1,20E-04'"},
    {"jet_format(1234.5, 'General Number')", "'1234,5'"},
    {"jet_format(0, 'Yes/No')", "'Não'"},
    {"jet_format(-1, 'True/False')", "'Verdadeiro'"},
    {"jet_format(1, 'On/Off')", "'Ativado'"},
    // Personalizados de número.
    {"jet_format(1234567.891, '#,##0.00')", "'1.234.567,89'"},
    {"jet_format(1234567, '#,##0,')", "'1.235'"},
    {"jet_format(5, '#.##')", "'5,'"},
    {"jet_format(0.5, '#.##')", "',5'"},
    {"jet_format(2.5, '0')", "'3'"},
    {"jet_format(-2.5, '0')", "'-3'"},
    {"jet_format(2.675, '0.00')", "'2,68'"},
    {"jet_format(-0.001, '0.00')", "'-0,00'"},
    {"jet_format(42, '00000')", "'00042'"},
    {"jet_format(123456, '000-000')", "'123-456'"},
    {"jet_format(1e20, '0')", "'100000000000000000000'"},
    {"jet_format(12, '0 dias')", "'12 dias'"},
    {"jet_format(-5, '0;(0)')", "'(5)'"},
    {R"(jet_format(0, '0;(0);"zero"'))", "'zero'"},
    {R"(jet_format(NULL, '0;(0);"zero";"nada"'))", "'nada'"},
    {"jet_format(NULL, '0.00')", "Nulo"},
    {"jet_format('1,5', '0.00')", "'1,50'"},
    {"jet_format('abc', '0.00')", "'abc'"},
    {"jet_format(1.5)", "'1,5'"},
    // Datas: m logo depois de h é minuto.
    {"jet_format('01/05/2024 13:05:09', 'h:mm')", "'13:05'"},
    {"jet_format('01/05/2024 13:05:09', 'hh:nn:ss')", "'13:05:09'"},
    {"jet_format('01/05/2024 13:05:09', 'dd/mm/yyyy')", "'01/05/2024'"},
    {"jet_format('01/05/2024 13:05:09', 'd/m/yy')", "'1/5/24'"},
    {"jet_format('01/05/2024 13:05:09', 'mm/yyyy')", "'05/2024'"},
    {R"(jet_format('01/05/2024', 'dddd, d "de" mmmm "de" yyyy'))", "'quarta-feira, 1 de maio de 2024'"},
    {"jet_format(45413, 'ddd dd-mmm')", "'qua 01-mai'"},
    {"jet_format('01/05/2024 13:05:09', 'h:nn AM/PM')", "'1:05 PM'"},
    {"jet_format('01/05/2024 00:05:09', 'hh:nn am/pm')", "'12:05 am'"},
    {"jet_format('01/05/2024 13:05:09', 'h a/p')", "'1 p'"},
    {"jet_format('01/05/2024 13:05:09', 'q y w ww')", "'2 122 4 18'"},
    {"jet_format('01/05/2024 13:05:09', 'w', 2)", "'3'"},
    {R"(jet_format(45413, '"Dia" d'))", "'Dia 1'"},
    {"jet_format('01/05/2024 13:05:09', 'Long Date')", "'quarta-feira, 1 de maio de 2024'"},
    {"jet_format('01/05/2024 13:05:09', 'Medium Date')", "'01-mai-24'"},
    {"jet_format('01/05/2024 13:05:09', 'Short Date')", "'01/05/2024'"},
    {"jet_format('01/05/2024 13:05:09', 'Long Time')", "'13:05:09'"},
    {"jet_format('01/05/2024 13:05:09', 'Medium Time')", "'01:05 PM'"},
    {"jet_format('01/05/2024 13:05:09', 'Short Time')", "'13:05'"},
    {"jet_format('01/05/2024 13:05:09', 'General Date')", "'01/05/2024 13:05:09'"},
    {"jet_format(45413, 'General Date')", "'01/05/2024'"},
    {"jet_format(45413.5, 'c')", "'01/05/2024 12:00:00'"},
    {"jet_format('xyz', 'dd/mm/yyyy')", "'xyz'"},
    {"jet_format('45413', 'dd/mm/yyyy')", "'01/05/2024'"},
    {"jet_format(1e300, 'dd/mm')", "'1E+300'"},
    // Textos.
    {"jet_format('abc', '>')", "'ABC'"},
    {"jet_format('ABC', '<')", "'abc'"},
    {"jet_format('12345678', '@@.@@@.@@@')", "'12.345.678'"},
    {"jet_format('123', '@@@@@')", "'  123'"},
    {"jet_format('123', '!@@@@@')", "'123  '"},
    {"jet_format('123', '&&&&&')", "'123'"},

};

const Caso kOperadores[] = {
    // & : Nulo só se os dois forem; números e datas como CStr brasileiro.
    {"jet_cat(NULL, NULL)", "Nulo"},
    {"jet_cat('a', NULL)", "'a'"},
    {"jet_cat(NULL, 5)", "'5'"},
    {"jet_cat('n=', 1.5)", "'n=1,5'"},
    {"jet_cat('', 1e20)", "'1E+20'"},
    {"jet_cat('d=', 45413.5, 0, 8)", "'d=01/05/2024 12:00:00'"},
    {"jet_cat(45413, '', 8, 10)", "'01/05/2024'"},
    {"jet_cat(0.75, '', 8)", "'18:00:00'"},
    // / sempre real; zero é erro, 0/0 estoura como no VB.
    {"jet_div(7, 2)", "3.5"},
    {"jet_div(6, 2)", "3.0"},
    {"jet_div('1,5', 0.5)", "3.0"},
    {"jet_div(1, 0)", "#11"},
    {"jet_div(0, 0)", "#6"},
    {"jet_div(NULL, 0)", "Nulo"},
    {"jet_div('abc', 2)", "#3464"},
    // \ e Mod: operandos ao inteiro par, divisão truncada.
    {"jet_idiv(7, 2)", "3"},
    {"jet_idiv(-7, 2)", "-3"},
    {"jet_idiv(7.5, 2.5)", "4"},
    {"jet_idiv(5, 0.4)", "#11"},
    {"jet_mod(10, 3)", "1"},
    {"jet_mod(-10, 3)", "-1"},
    {"jet_mod(10.5, 3)", "1"},
    {"jet_mod(11.5, 3)", "0"},
    {"jet_mod(5, 0)", "#11"},
    {"jet_mod(NULL, 0)", "Nulo"},
    // ^
    {"jet_pot(2, 10)", "1024.0"},
    {"jet_pot(2, -1)", "0.5"},
    {"jet_pot(-8, 0.5)", "#5"},
    {"jet_pot(10, 400)", "#6"},
    // + entre variantes: dois textos concatenam.
    {"jet_soma('1', '2')", "'12'"},
    {"jet_soma('1,5', 1)", "2.5"},
    {"jet_soma(2, 3)", "5"},
    {"jet_soma('x', 1)", "#3464"},
    {"jet_soma(NULL, 'a')", "Nulo"},
    {"jet_moeda(1.234567)", "1.2346"},
    {"jet_moeda(NULL)", "Nulo"},

};

const Caso kGravacao[] = {
    {"jet_conv(NULL, 4)", "Nulo"},
    // YESNO (1): qualquer não-zero é -1; textos de verdade em português e inglês.
    {"jet_conv(5, 1)", "-1"},
    {"jet_conv(0, 1)", "0"},
    {"jet_conv('Sim', 1)", "-1"},
    {"jet_conv('True', 1)", "-1"},
    {"jet_conv('Falso', 1)", "0"},
    {"jet_conv('talvez', 1)", "#3464"},
    // BYTE (2), SHORT (3), LONG (4): arredonda ao par e confere a faixa.
    {"jet_conv(2.5, 4)", "2"},
    {"jet_conv(3.5, 4)", "4"},
    {"jet_conv('1.234', 4)", "1234"},
    {"jet_conv(40000, 3)", "#3349"},
    {"jet_conv(256, 2)", "#3349"},
    {"jet_conv(-1, 2)", "#3349"},
    {"jet_conv(2147483648, 4)", "#3349"},
    {"jet_conv('abc', 4)", "#3464"},
    // CURRENCY (5) a quatro casas, SINGLE (6) com a precisão dele, DOUBLE (7).
    {"jet_conv(1.23456, 5)", "1.2346"},
    {"jet_conv(0.1, 6)", "0.10000000149011612"},
    {"jet_conv('1.234,5', 7)", "1234.5"},
    {"jet_conv('x', 7)", "#3464"},
    // DATETIME (8): texto em dia/mês/ano vira o número do Jet.
    {"jet_conv('01/05/2024', 8)", "@01/05/2024"},
    {"jet_conv('13/05/2024 10:30', 8)", "@13/05/2024 10:30:00"},
    {"jet_conv(45413, 8)", "@01/05/2024"},
    {"jet_conv('abc', 8)", "#3464"},
    // TEXT (10) e MEMO (12): como CStr brasileiro.
    {"jet_conv(2.5, 10)", "'2,5'"},
    {"jet_conv(7, 12)", "'7'"},
    {"jet_conv(45413, 10, 8)", "'01/05/2024'"},

};
}  // namespace

std::span<const BancoFuncoes::Caso> textos()
{
    return kTextos;
}

std::span<const BancoFuncoes::Caso> conversoesNumerosEEscolhas()
{
    return kConversoesNumerosEEscolhas;
}

std::span<const BancoFuncoes::Caso> datas()
{
    return kDatas;
}

std::span<const BancoFuncoes::Caso> format()
{
    return kFormat;
}

std::span<const BancoFuncoes::Caso> operadores()
{
    return kOperadores;
}

std::span<const BancoFuncoes::Caso> gravacao()
{
    return kGravacao;
}

}  // namespace casos
